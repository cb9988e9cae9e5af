// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "analysis/field/placement.h"

namespace tessavar::analysis::detail {

// The Jacobian dB_i / dx_j (T/m) of a rectangular loop a x b of `turns` turns carrying I,
// centred on the origin in the plane z = 0, current counterclockwise seen from +Z, at (x, y, z):
// the analytic derivative of the straight-segment field summed over the four sides. A side from
// p1 to p2 seen from r, with u = p1 - r and w = p2 - r, has the field
//   B = F (u x w) (|u| + |w|) / (|u| |w| (|u| |w| + u.w)),   F = mu0 N I / 4 pi,
// whose derivative is F f (C + (u x w) g^T): f the scalar factor, C the derivative of u x w
// (the cross product with p1 - p2) and g the gradient of ln f. Each corner distance is shared by
// two sides.
Matrix3 RectangleGradient(long double a, long double b, long double turns, long double x,
                          long double y, long double z, long double I);

}  // namespace tessavar::analysis::detail
