// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/region/uniformity_report.h"

namespace tessavar::analysis {

UniformityReport ReportUniformity(const CoilSystem& s, const FieldSource& field,
                                  const PlacedSource& built,
                                  std::span<const long double> tolerances) {
  UniformityReport report;
  const long double scale = LargestMeanSide(s);
  for (long double e : tolerances)
    report.regions.push_back(FindUniformRegion(field, e, scale));
  report.gradient = built.GradientAt(0, 0, 0);
  report.model = field.ModelName();
  report.modelError = field.RelativeErrorEstimate();
  return report;
}

UniformityReport ReportSystemUniformity(const SystemSource& system, const FieldSource& field,
                                        std::span<const long double> tolerances) {
  UniformityReport report;
  const long double scale = system.Described().LargestSide();
  for (long double e : tolerances)
    report.regions.push_back(FindUniformRegion(field, e, scale));
  report.gradient = system.GradientAt(0, 0, 0);
  report.model = field.ModelName();
  report.modelError = field.RelativeErrorEstimate();
  report.mu0 = std::string(MagneticConstantName(system.Described().mu0));
  return report;
}

}  // namespace tessavar::analysis
