// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

#include "analysis/coupling/coil_force.h"
#include "analysis/field/placed_source.h"
#include "analysis/field/stop_request.h"

namespace tessavar::analysis {

// The forces on the three coils of a design.
struct ForceResult {
  PerCoil<CoilForce> coils;
  // The largest difference between the last two quadrature rules, relative to the largest force
  // (and torque over the largest side): the accuracy the figures are good to.
  long double relativeError = 0;
  // That accuracy in the figures' units: relativeError times the largest force, N, for a force
  // component, and times the largest force and torque over side, times the largest side, N m,
  // for a torque component. A component below it is zero to the accuracy of the quadrature.
  long double forceAccuracy = 0;
  long double torqueAccuracy = 0;
};

// The Lorentz force I dl x B_others integrated along every side of every loop of each coil (its
// mean turn, or its winding's filaments), with B_others the closed-form field of the other two
// coils in the same model; composite Gauss-Legendre rules along each side, refined until two in
// a row agree to 1E-12 relative. For coaxial coils the axial force on k is
// I^2 N_k sum_l N_l dM_kl / dz_k. `stop` is asked at every quadrature point (one evaluation of
// the other coils' field); once it asks, Stopped is thrown.
ForceResult CoilForces(const PlacedSource& source, const StopRequest& stop = {});

// Why the result cannot be shown, or nothing: a quadrature that had not settled to within the
// largest figure itself by its finest rule (a coil's side passing close by a filament of
// another) leaves every figure smaller than its own error.
std::optional<std::string> UnsettledForcesRefusal(const ForceResult& result);
std::optional<std::string> UnsettledForcesRefusal(const ForcesOnCoils& result);

}  // namespace tessavar::analysis
