// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/coupling/inductance_report.h"
#include "analysis/system/system.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {

// Why a system's self-inductances cannot be computed, for NoWindingRefusal.
inline constexpr std::string_view kSelfInductanceNeedsWinding =
    "its self-inductance needs the section of its winding";

// A square matrix by rows, in the system's order of coils or of circuits.
using SquareMatrix = std::vector<std::vector<long double>>;

// The inductances of a system's coils as built, H, rows and columns in the system's order, in
// the system's magnetic constant: off the diagonal turns_k turns_l times the mutual inductance
// of the two mean turns as placed (PlacedMutualInductance: the closed form for parallel ones,
// Neumann's integral otherwise); on the diagonal turns^2 times the self-inductance of the mean
// turn with the winding's section thickness x height (as CoilInductances does for a design's
// coils). Throws std::invalid_argument (NoWindingRefusal's message) when a coil has no winding.
SquareMatrix SystemCoilInductances(const System& system, const SystemAsBuilt& built = {});

// What the supply of one circuit sees.
struct CircuitInductance {
  std::string name;
  long double self = 0;          // the sum of its coils' block of the matrix, H
  long double resistance = 0;    // the sum of its coils' R, ohm
  long double timeConstant = 0;  // self / resistance, s (NaN for a circuit without coils)
};

// Everything inductance reports of a system.
struct SystemInductanceReport {
  std::vector<std::string> coils;  // the coils' names, the matrix's order
  SquareMatrix matrix;             // H
  std::vector<CircuitInductance> circuits;
  // The circuits' matrix, H: on the diagonal each circuit's self-inductance, off it the mutual
  // inductance of two circuits, the sum over the block of their coils.
  SquareMatrix circuitMatrix;
  const char* model = kInductanceModel;
  MagneticConstant mu0 = MagneticConstant::kWindow;
};

// The inductances of a system's coils and circuits as built; they are the geometry's and need
// no current. Throws std::invalid_argument when a coil has no winding.
SystemInductanceReport ReportSystemInductance(const System& system,
                                              const SystemAsBuilt& built = {});

}  // namespace tessavar::analysis
