// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/tolerance_report.h"

namespace tessavar::analysis {

ToleranceReport StudyTolerances(const CoilSystem& s, const ToleranceBounds& bounds,
                                const ToleranceStudyOptions& options,
                                const StudyProgress& progress) {
  ToleranceReport report;
  report.study = RunToleranceStudy(s, bounds, options, progress);
  report.bounds = bounds;
  report.tolerance = options.tolerance;
  report.samples = options.samples;
  report.seed = options.seed;
  report.model = FieldModelName(options.model);
  return report;
}

}  // namespace tessavar::analysis
