// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/coupling/detail/loop_forces.h"

#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/coupling/detail/segment_quadrature.h"

namespace tessavar::analysis::detail {

namespace {

using Forces = std::vector<CoilForce>;

// Computes the force and torque on each coil by summing the Lorentz force over quadrature points
// on the sides of its loops. One pass applies a given rule to all coils in parallel, and passes
// with ever finer rules are compared until the figures settle. The last relative change then
// becomes the stated accuracy.
CoilForce IntegrateCoil(const CoilInField& coil, const UnitRule& rule, const StopRequest& stop) {
  CoilForce f;
  const long double I = coil.current;
  for (const RectangleLoop& loop : *coil.loops) {
    for (const Side& side : SidesOf(loop)) {
      const Vector3 dl = side.end - side.start;
      for (std::size_t i = 0; i < rule.t.size(); ++i) {
        const long double t = rule.t[i];
        const Vector3 r = side.start + t * dl;
        ThrowIfStopRequested(stop);
        const Vector3 b = coil.others(r);
        const Vector3 cross = Cross(dl, b);
        // dl is the whole side and the weights sum to 1 over it, so weight times dl is the length
        // of wire a point stands for.
        const long double scale = I * loop.turns * rule.weight[i];
        const Vector3 dF = scale * cross;
        const Vector3 arm = r - coil.centre;
        const Vector3 dT = Cross(arm, dF);
        f.force = f.force + dF;
        f.torque = f.torque + dT;
      }
    }
  }
  return f;
}

Forces Integrate(const std::vector<CoilInField>& coils, const UnitRule& rule,
                 const StopRequest& stop) {
  // Sized beforehand so that each task writes only its own element and needs no lock. The coils'
  // field functions may run at the same time.
  Forces out(coils.size());
  tbb::parallel_for(std::size_t{0}, coils.size(),
                    [&](std::size_t k) { out[k] = IntegrateCoil(coils[k], rule, stop); });
  return out;
}

// The figure the accuracy is relative to: the largest force, or the largest torque over the
// largest side, whichever is larger.
long double LargestFigure(const Forces& f, long double side) {
  long double force = 0, torque = 0;
  for (const CoilForce& c : f) {
    force = std::max(force, Norm(c.force));
    torque = std::max(torque, Norm(c.torque) / side);
  }
  // The floor keeps the division defined when no force acts: 0 over the floor is 0, which counts
  // as converged.
  return std::max({force, torque, std::numeric_limits<long double>::min()});
}

}  // namespace

ForcesOnCoils ConvergedForces(const std::vector<CoilInField>& coils, const StopRequest& stop) {
  long double side = 0;
  for (const CoilInField& c : coils)
    for (const RectangleLoop& l : *c.loops)
      side = std::max({side, l.a, l.b});
  auto difference = [side](const Forces& a, const Forces& b) {
    long double change = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
      for (int c = 0; c < 3; ++c) {
        change = std::max(change, std::fabs(a[k].force[c] - b[k].force[c]));
        // Dividing by the largest side makes a torque comparable with a force.
        change = std::max(change, std::fabs(a[k].torque[c] - b[k].torque[c]) / side);
      }
    }
    return change / LargestFigure(b, side);
  };
  ForcesOnCoils result;
  result.coils =
      Converged<Forces>([&](const UnitRule& rule) { return Integrate(coils, rule, stop); },
                        difference, 1E-12L, result.relativeError);
  // Turns the relative change back into units: 1E-12 of 5 N with a 2 m side gives 5E-12 N and
  // 1E-11 N m.
  result.forceAccuracy = result.relativeError * LargestFigure(result.coils, side);
  result.torqueAccuracy = result.forceAccuracy * side;
  return result;
}

}  // namespace tessavar::analysis::detail
