// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "analysis/field/matrix3.h"
#include "calc/vector3.h"

namespace tessavar::analysis::detail {

// A rectangular bar in the system frame: its centre, its edge directions (the columns of a
// rotation) and its half extents along them.
struct Bar {
  Vector3 centre;
  std::array<Vector3, 3> axis;
  Vector3 half;
};

// A rectangular winding is the frame between its hole and its outer rectangle over its height:
// two bars along its own X of the full outer length, two along its own Y between them. Half
// lengths in the winding's own frame, its centre and rotation (its frame -> the system's) as
// placed.
struct RingExtent {
  long double innerHalfA, innerHalfB, outerHalfA, outerHalfB, halfHeight;
};
std::array<Bar, 4> WindingBars(const Vector3& centre, const Matrix3& rotation,
                               const RingExtent& extent);

// Whether two windings share volume deeper than `relative` of their largest coordinate or half
// extent (the rounding of their coordinates): a bar of one shares volume with a bar of the
// other. Windings that only touch, stacked face to face, do not.
bool WindingsOverlap(const std::array<Bar, 4>& p, const std::array<Bar, 4>& q,
                     long double relative);

}  // namespace tessavar::analysis::detail
