// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/detail/loop_gradient.h"

#include <cmath>

namespace tessavar::analysis::detail {

Matrix3 RectangleGradient(long double a, long double b, long double turns, long double x,
                          long double y, long double z, long double I) {
  const long double ah = a / 2, bh = b / 2;
  // Counterclockwise: (-ah, -bh), (ah, -bh), (ah, bh), (-ah, bh).
  const long double cornerX[4] = {-ah, ah, ah, -ah};
  const long double cornerY[4] = {-bh, -bh, bh, bh};
  Vector3 to[4];
  long double length[4], inverse[4];
  for (int k = 0; k < 4; ++k) {
    to[k] = {cornerX[k] - x, cornerY[k] - y, -z};
    length[k] = Norm(to[k]);
    inverse[k] = 1 / length[k];
  }
  const long double F = kMu0 * turns * I / kFourPi;
  Matrix3 j{};
  for (int k = 0; k < 4; ++k) {
    const int n = (k + 1) % 4;
    const Vector3& u = to[k];
    const Vector3& w = to[n];
    const Vector3 v = Cross(u, w);
    const Vector3 d = {u[0] - w[0], u[1] - w[1], u[2] - w[2]};  // p1 - p2
    const long double lu = length[k], lw = length[n];
    const long double P = lu * lw;
    const long double D = Dot(u, w);
    // |u||w| + u.w, without the cancellation of a point close to the side: then u.w < 0 and
    // the sum equals |u x w|^2 / (|u||w| - u.w).
    const long double Q = D >= 0 ? P + D : Dot(v, v) / (P - D);
    const long double S = lu + lw;
    const long double f = S / (P * Q);
    const long double iu2 = inverse[k] * inverse[k], iw2 = inverse[n] * inverse[n];
    const long double iS = 1 / S, iQ = 1 / Q;
    Vector3 g{};
    for (int c = 0; c < 3; ++c) {
      const long double dS = -(u[c] * inverse[k] + w[c] * inverse[n]);
      const long double dLnP = -(u[c] * iu2 + w[c] * iw2);
      const long double dP = P * dLnP;
      const long double dD = -(u[c] + w[c]);
      g[c] = dS * iS - dLnP - (dP + dD) * iQ;
    }
    const Matrix3 C = {{{0, d[2], -d[1]}, {-d[2], 0, d[0]}, {d[1], -d[0], 0}}};
    const long double Ff = F * f;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        j[r][c] += Ff * (C[r][c] + v[r] * g[c]);
  }
  return j;
}

}  // namespace tessavar::analysis::detail
