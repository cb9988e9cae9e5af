// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/coil_system.h"

namespace tessavar {

// Computes, for a model that passed ValidateCoilSystem, each coil's turns N, mean turn am x bm,
// hole width b1 and current density j, and the system's resistance R, current I (voltage source)
// or voltage U (current source), power P and wire mass m, writing each into `s` as it is found.
// Throws ArithmeticFaultError for the first operation that faults in the order the formulas are
// written; the values found before it stay.
void ComputeWinding(CoilSystem& s, SourceKind kind);

// The width of the hole along Y: the winding is (a2 - a1) / 2 thick on all four sides.
template <class Real>
Real HoleWidth(Real a1, Real a2, Real b2) {
  return (b2 - a2) + a1;
}

}  // namespace tessavar
