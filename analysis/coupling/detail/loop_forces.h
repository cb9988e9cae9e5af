// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <vector>

#include "analysis/coupling/coil_force.h"
#include "analysis/field/rectangle_loop.h"
#include "analysis/field/stop_request.h"

namespace tessavar::analysis::detail {

// One coil in the field of the others: its loops, each carrying `current` times its turns, the
// point its torque is taken about, and the field of every other coil at a point, T.
struct CoilInField {
  const std::vector<RectangleLoop>* loops = nullptr;
  Vector3 centre{};
  long double current = 0;
  std::function<Vector3(const Vector3&)> others;
};

// The Lorentz force I dl x B_others integrated along every side of every loop of each coil, and
// its torque about the coil's centre: composite Gauss-Legendre rules along each side refined
// until two in a row agree to 1E-12 of the largest figure (the largest force, or the largest
// torque over the largest side of any loop). The coils are integrated in parallel, each in its
// own fixed order. `stop` is asked at every quadrature point; once it asks, Stopped is thrown.
ForcesOnCoils ConvergedForces(const std::vector<CoilInField>& coils, const StopRequest& stop);

}  // namespace tessavar::analysis::detail
