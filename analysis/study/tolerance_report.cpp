// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/tolerance_report.h"

#include "analysis/study/system_study_coils.h"

namespace tessavar::analysis {

namespace {

// Runs a tolerance study of a design or of a system and packs the outcome together with the inputs
// that produced it. Both entry points go through ReportOf for the names, bounds and options, then
// add what belongs to their own kind. The study is moved into the report, while the coils are only
// read for their names.
ToleranceReport ReportOf(ToleranceStudy study, const StudiedCoils& coils, CoilBounds bounds,
                         const ToleranceStudyOptions& options) {
  ToleranceReport report;
  report.study = std::move(study);
  for (std::size_t k = 0; k < coils.Count(); ++k)
    report.coils.push_back(coils.Name(k));
  report.coilBounds = std::move(bounds);
  report.tolerance = options.tolerance;
  report.samples = options.samples;
  report.seed = options.seed;
  report.model = FieldModelName(options.model);
  return report;
}

}  // namespace

ToleranceReport StudyTolerances(const CoilSystem& s, const ToleranceBounds& bounds,
                                const ToleranceStudyOptions& options,
                                const StudyProgress& progress) {
  // A design has one set of bounds, repeated here for each of its coils because the study takes
  // them per coil.
  ToleranceReport report = ReportOf(RunToleranceStudy(s, bounds, options, progress),
                                    DesignCoils(s, options.base, options.model),
                                    CoilBounds(kCoils.size(), bounds), options);
  report.bounds = bounds;
  return report;
}

ToleranceReport StudySystemTolerances(const System& system, const SystemAsBuilt& base,
                                      const CoilBounds& bounds,
                                      const ToleranceStudyOptions& options,
                                      const StudyProgress& progress) {
  // Made before the study so that bad placements or a refused model throw from here; the same
  // object then supplies the names in the study's order.
  const SystemStudyCoils coils(system, base, options.model);
  ToleranceReport report =
      ReportOf(RunToleranceStudy(coils, bounds, options, progress), coils, bounds, options);
  report.ofSystem = true;
  report.mu0 = MagneticConstantName(system.mu0);
  return report;
}

}  // namespace tessavar::analysis
