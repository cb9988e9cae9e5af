// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/detail/system_clearance.h"

#include <array>
#include <cmath>
#include <vector>

#include "analysis/field/matrix3.h"

namespace tessavar::analysis::detail {

namespace {

// A box: its centre, its three unit axes and its half-extents along them.
struct Bar {
  Vector3 centre;
  std::array<Vector3, 3> axes;
  std::array<long double, 3> half;
};

std::array<Bar, 4> BarsOf(const SystemCoil& coil) {
  const Matrix3 r = RotationOf(coil.pose);
  const std::array<Vector3, 3> axes = {Times(r, {1, 0, 0}), Times(r, {0, 1, 0}),
                                       Times(r, {0, 0, 1})};
  const long double t = coil.winding ? coil.winding->thickness : 0;
  const long double h = coil.winding ? coil.winding->height : 0;
  auto at = [&](long double x, long double y) { return coil.centre + x * axes[0] + y * axes[1]; };
  return {Bar{at(0, coil.b / 2), axes, {(coil.a + t) / 2, t / 2, h / 2}},
          Bar{at(0, -coil.b / 2), axes, {(coil.a + t) / 2, t / 2, h / 2}},
          Bar{at(coil.a / 2, 0), axes, {t / 2, (coil.b + t) / 2, h / 2}},
          Bar{at(-coil.a / 2, 0), axes, {t / 2, (coil.b + t) / 2, h / 2}}};
}

// The separating-axis test of two boxes: they are apart when their projections on one of the
// fifteen axes (the faces' normals of each and the cross products of their edges) leave a gap.
bool Overlap(const Bar& p, const Bar& q) {
  std::vector<Vector3> candidates(p.axes.begin(), p.axes.end());
  candidates.insert(candidates.end(), q.axes.begin(), q.axes.end());
  for (const Vector3& u : p.axes)
    for (const Vector3& v : q.axes) {
      const Vector3 w = Cross(u, v);
      // Parallel edges add no axis that the faces' normals do not already test.
      if (Dot(w, w) > 1E-12L)
        candidates.push_back(w);
    }
  const Vector3 d = q.centre - p.centre;
  for (const Vector3& axis : candidates) {
    long double reach = 0;
    for (std::size_t i = 0; i < 3; ++i)
      reach +=
          p.half[i] * std::fabs(Dot(p.axes[i], axis)) + q.half[i] * std::fabs(Dot(q.axes[i], axis));
    if (std::fabs(Dot(d, axis)) > reach)
      return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> SystemCoilsMeet(const System& system) {
  const std::size_t n = system.coils.size();
  std::vector<std::array<Bar, 4>> bars;
  for (const SystemCoil& coil : system.coils)
    bars.push_back(BarsOf(coil));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      for (const Bar& p : bars[i])
        for (const Bar& q : bars[j])
          if (Overlap(p, q))
            return "the coils " + system.coils[i].name + " and " + system.coils[j].name + " meet";
  return std::nullopt;
}

}  // namespace tessavar::analysis::detail
