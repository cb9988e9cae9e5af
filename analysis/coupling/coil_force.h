// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

#include "calc/vector3.h"

namespace tessavar::analysis {

// What the other coils exert on one coil at their currents.
struct CoilForce {
  Vector3 force{};   // N
  Vector3 torque{};  // N m, about the coil's own centre as built
};

// The forces on any number of coils, in their order, and what the figures are good to (as
// ForceResult's).
struct ForcesOnCoils {
  std::vector<CoilForce> coils;
  long double relativeError = 0;
  long double forceAccuracy = 0;
  long double torqueAccuracy = 0;
};

}  // namespace tessavar::analysis
