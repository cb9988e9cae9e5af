// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/study/tolerance_study.h"
#include "analysis/system/system.h"
#include "analysis/system/system_source.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// Everything tolerance reports: the study with the bounds and the options it ran with.
struct ToleranceReport {
  ToleranceStudy study;
  ToleranceBounds bounds{};  // a design's: the bounds of every coil
  // The coils' names in the study's order, and each one's bounds (a design's: `bounds` each).
  std::vector<std::string> coils;
  CoilBounds coilBounds;
  bool ofSystem = false;  // a system's study: its coils by name, each with its own bounds
  std::string mu0;        // a system's: the name of its magnetic constant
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

// The same study of a system's coils placed at `base` (empty: as described), each coil with its
// own bounds (one per coil), in options.model (options.base is not used). Throws
// SystemModelError for the whole winding of a coil without winding and std::invalid_argument for
// bounds or placements not one per coil.
ToleranceReport StudySystemTolerances(const System& system, const SystemAsBuilt& base,
                                      const CoilBounds& bounds,
                                      const ToleranceStudyOptions& options,
                                      const StudyProgress& progress);

}  // namespace tessavar::analysis
