// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "coil_system.h"

namespace tessavar {

// Computes, for a model that passed ValidateCoilSystem, each coil's turns N, mean turn am x bm,
// hole width b1 and current density j, and the system's resistance R, current I (voltage source)
// or voltage U (current source), power P and wire mass m, writing each into `s` as it is found.
// Throws ArithmeticFaultError at the first value that faults; the values found before it stay.
void ComputeWinding(CoilSystem& s, SourceKind kind);

}  // namespace tessavar
