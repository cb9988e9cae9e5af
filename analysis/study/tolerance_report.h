// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

#include "analysis/study/tolerance_study.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// Everything tolerance reports: the study with the bounds and the options it ran with.
struct ToleranceReport {
  ToleranceStudy study;
  ToleranceBounds bounds{};
  long double tolerance = 0;
  std::int64_t samples = 0;
  std::uint64_t seed = 0;
  std::string model;
};

// The tolerance study of the computed design `s` (with a field at its centre); the report's
// study is incomplete when `progress` or options.stop stopped it.
ToleranceReport StudyTolerances(const CoilSystem& s, const ToleranceBounds& bounds,
                                const ToleranceStudyOptions& options,
                                const StudyProgress& progress);

}  // namespace tessavar::analysis
