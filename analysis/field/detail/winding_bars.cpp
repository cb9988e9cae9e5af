// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/detail/winding_bars.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessavar::analysis::detail {

namespace {

Vector3 Minus(const Vector3& a, const Vector3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

long double LargestMagnitude(const Vector3& v) {
  return std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
}

// How deep two bars overlap along a direction: the sum of their half widths across it less the
// distance of their centres along it; at most 0 when the direction separates them.
long double OverlapAlong(const Bar& p, const Bar& q, const Vector3& direction) {
  const long double length = Norm(direction);
  const Vector3 u = {direction[0] / length, direction[1] / length, direction[2] / length};
  long double reach = 0;
  for (int i = 0; i < 3; ++i)
    reach += p.half[i] * std::fabs(Dot(p.axis[i], u)) + q.half[i] * std::fabs(Dot(q.axis[i], u));
  return reach - std::fabs(Dot(Minus(q.centre, p.centre), u));
}

// Whether two bars share volume deeper than `tolerance`: by the separating axis theorem, two
// boxes are apart (or only touch) exactly when one of their 15 face normals and edge-pair
// directions separates them.
bool BarsOverlap(const Bar& p, const Bar& q, long double tolerance) {
  std::vector<Vector3> directions(p.axis.begin(), p.axis.end());
  directions.insert(directions.end(), q.axis.begin(), q.axis.end());
  for (const Vector3& a : p.axis) {
    for (const Vector3& b : q.axis) {
      const Vector3 c = Cross(a, b);
      // Parallel edges give no direction of their own: the face normals cover them.
      if (Norm(c) > 1E-9L)
        directions.push_back(c);
    }
  }
  return std::all_of(directions.begin(), directions.end(),
                     [&](const Vector3& d) { return OverlapAlong(p, q, d) > tolerance; });
}

long double BarSize(const Bar& b) {
  return std::max(LargestMagnitude(b.centre), LargestMagnitude(b.half));
}

}  // namespace

std::array<Bar, 4> WindingBars(const Vector3& centre, const Matrix3& r, const RingExtent& e) {
  const std::array<Vector3, 3> axis = {Vector3{r[0][0], r[1][0], r[2][0]},
                                       Vector3{r[0][1], r[1][1], r[2][1]},
                                       Vector3{r[0][2], r[1][2], r[2][2]}};
  auto bar = [&](const Vector3& local, const Vector3& half) {
    const Vector3 moved = Times(r, local);
    return Bar{{centre[0] + moved[0], centre[1] + moved[1], centre[2] + moved[2]}, axis, half};
  };
  const long double yMid = (e.innerHalfB + e.outerHalfB) / 2;
  const long double xMid = (e.innerHalfA + e.outerHalfA) / 2;
  const Vector3 alongX = {e.outerHalfA, (e.outerHalfB - e.innerHalfB) / 2, e.halfHeight};
  const Vector3 alongY = {(e.outerHalfA - e.innerHalfA) / 2, e.innerHalfB, e.halfHeight};
  return {bar({0, yMid, 0}, alongX), bar({0, -yMid, 0}, alongX), bar({xMid, 0, 0}, alongY),
          bar({-xMid, 0, 0}, alongY)};
}

bool WindingsOverlap(const std::array<Bar, 4>& p, const std::array<Bar, 4>& q,
                     long double relative) {
  for (const Bar& bp : p) {
    for (const Bar& bq : q) {
      const long double tolerance = relative * std::max(BarSize(bp), BarSize(bq));
      if (BarsOverlap(bp, bq, tolerance))
        return true;
    }
  }
  return false;
}

}  // namespace tessavar::analysis::detail
