// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/region/uniformity_report.h"

namespace tessavar::analysis {

namespace {

// Builds the uniformity report of a design or a system: each entry point picks its length scale
// and takes the gradient at the origin from the coils as built, and a shared helper searches the
// field once per tolerance.
UniformityReport RegionsOf(const FieldSource& field, long double scale,
                           std::span<const long double> tolerances, const Matrix3& gradient) {
  UniformityReport report;
  // Each search starts afresh, so regions[i] belongs to tolerances[i]; no tolerances leave regions
  // empty with the other members still filled.
  for (long double e : tolerances)
    report.regions.push_back(FindUniformRegion(field, e, scale));
  report.gradient = gradient;
  report.model = field.ModelName();
  report.modelError = field.RelativeErrorEstimate();
  return report;
}

}  // namespace

UniformityReport ReportUniformity(const CoilSystem& s, const FieldSource& field,
                                  const PlacedSource& built,
                                  std::span<const long double> tolerances) {
  return RegionsOf(field, LargestMeanSide(s), tolerances, built.GradientAt(0, 0, 0));
}

UniformityReport ReportSystemUniformity(const FieldSource& field, const SystemSource& built,
                                        std::span<const long double> tolerances) {
  return RegionsOf(field, built.Described().LargestSide(), tolerances, built.GradientAt(0, 0, 0));
}

}  // namespace tessavar::analysis
