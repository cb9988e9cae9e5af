// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/coupling/forces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "analysis/coupling/detail/segment_quadrature.h"

namespace tessavar::analysis {

namespace {

using Forces = PerCoil<CoilForce>;

Forces Integrate(const PlacedSource& source, const detail::UnitRule& rule,
                 const StopRequest& stop) {
  Forces out;
  const long double I = source.Current();
  for (CoilIndex k : kCoils) {
    const Vector3& centre = source.Centre(k);
    CoilForce& f = out[k];
    for (const RectangleLoop& loop : source.Loops(k)) {
      for (const detail::Side& side : detail::SidesOf(loop)) {
        const Vector3 dl = side.end - side.start;
        for (std::size_t i = 0; i < rule.t.size(); ++i) {
          const long double t = rule.t[i];
          const Vector3 r = side.start + t * dl;
          ThrowIfStopRequested(stop);
          const Vector3 b = source.OthersAt(k, r);
          const Vector3 cross = Cross(dl, b);
          const long double scale = I * loop.turns * rule.weight[i];
          const Vector3 dF = scale * cross;
          const Vector3 arm = r - centre;
          const Vector3 dT = Cross(arm, dF);
          f.force = f.force + dF;
          f.torque = f.torque + dT;
        }
      }
    }
  }
  return out;
}

// The figure the accuracy is relative to: the largest force, or the largest torque over the
// largest side, whichever is larger.
long double LargestFigure(const Forces& f, long double side) {
  long double force = 0, torque = 0;
  for (CoilIndex k : kCoils) {
    force = std::max(force, Norm(f[k].force));
    torque = std::max(torque, Norm(f[k].torque) / side);
  }
  return std::max({force, torque, std::numeric_limits<long double>::min()});
}

}  // namespace

ForceResult CoilForces(const PlacedSource& source, const StopRequest& stop) {
  long double side = 0;
  for (CoilIndex k : kCoils)
    for (const RectangleLoop& l : source.Loops(k))
      side = std::max({side, l.a, l.b});
  auto difference = [side](const Forces& a, const Forces& b) {
    long double change = 0;
    for (CoilIndex k : kCoils) {
      for (int c = 0; c < 3; ++c) {
        change = std::max(change, std::fabs(a[k].force[c] - b[k].force[c]));
        change = std::max(change, std::fabs(a[k].torque[c] - b[k].torque[c]) / side);
      }
    }
    return change / LargestFigure(b, side);
  };
  ForceResult result;
  result.coils = detail::Converged<Forces>(
      [&](const detail::UnitRule& rule) { return Integrate(source, rule, stop); }, difference,
      1E-12L, result.relativeError);
  result.forceAccuracy = result.relativeError * LargestFigure(result.coils, side);
  result.torqueAccuracy = result.forceAccuracy * side;
  return result;
}

std::optional<std::string> UnsettledForcesRefusal(const ForceResult& result) {
  if (result.relativeError < 1)
    return std::nullopt;
  char text[160];
  std::snprintf(text, sizeof text,
                "the forces do not settle: at its finest rule the quadrature along the sides "
                "still changes by %.1Le of the largest figure",
                result.relativeError);
  return text;
}

}  // namespace tessavar::analysis
