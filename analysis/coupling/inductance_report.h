// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

#include "analysis/coupling/inductance.h"
#include "analysis/field/placement.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// What the figures rest on: mutual inductances of the mean turns, self-inductances by the
// geometric mean distance of the winding's section.
inline constexpr const char* kInductanceModel = "mean-turn mutuals, gmd self-inductances";

// Everything inductance reports: the matrix and what the supply of the series connection sees.
struct InductanceReport {
  InductanceMatrix matrix;
  DriveFigures drive;
  long double current = 0;  // A, the design's; without one the energy is 0 J
  const char* model = kInductanceModel;
};

// The inductances of the computed design `s`: of its nominal coils, or of the placed mean turns
// (Neumann's integral for turned ones). They are the geometry's and need no current.
InductanceReport ReportInductance(const CoilSystem& s,
                                  const std::optional<CoilsAsBuilt>& placement);

}  // namespace tessavar::analysis
