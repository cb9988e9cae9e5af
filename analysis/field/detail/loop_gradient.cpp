// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/detail/loop_gradient.h"

#include <cmath>

namespace tessavar::analysis::detail {

namespace {

// One side's share of the Jacobian. The side runs along the in-plane axis `along` (0 for X, 1
// for Y), at the offset c of the point across it; s1, s2 are the point's offsets along it from
// the ends and r1, r2 the reciprocals of its distances from them. Its closed form (calc's) is
// t = (s1 r1 - s2 r2) / (z^2 + c^2), adding F z t to the in-plane component across the side and
// -F c t to Bz. With d(s r)/ds = (z^2 + c^2) r^3 and d(s r)/dc = -s c r^3 the derivatives of t
// are, along the side, r1^3 - r2^3, and across it and in z, -c G (K + 2t) and -z G (K + 2t),
// with G = 1 / (z^2 + c^2) and K = s1 r1^3 - s2 r2^3.
// 1 / p and 1 / q by one division.
struct Reciprocals {
  long double p, q;
};
// A divisor z^2 + c^2 is zero on the line of a side (beyond its end, where that side's share
// does not use it): then its partner is inverted alone rather than made 0 * inf.
Reciprocals ReciprocalsOf(long double p, long double q) {
  const long double once = 1 / (p * q);
  if (std::isinf(once)) [[unlikely]]
    return {1 / p, 1 / q};
  return {q * once, p * once};
}

// t and the common factor -G (K + 2t) when s1 and s2 have one sign, the point beyond an end of
// the side: near its line both s r are close to +-1 and K + 2t close to 2 G (s1 r1 - s2 r2), so
// the differences cancel and G is 1 / 0 on the line. With the divisor cancelled exactly,
//   t = (s1 - s2)(s1 + s2) (r1 r2)^2 / (s1 r1 + s2 r2),
// and 2 dt/d(z^2 + c^2), which the common factor is,
//   -t (s1 r1 (r1^2 + 2 r2^2) + s2 r2 (2 r1^2 + r2^2)) / (s1 r1 + s2 r2),
// both sums of like signs. Taken within 45 degrees of the line beyond an end, where G s^2 > 1 for
// both ends, as calc's closed form takes its t; elsewhere the form above, bit for bit.
struct SideFactors {
  long double t, common;
};
SideFactors BeyondEndFactors(long double s1, long double r1, long double r1c, long double s2,
                             long double r2, long double r2c) {
  const long double q = 1 / (s1 * r1 + s2 * r2);
  const long double r12 = r1 * r2;
  const long double t = (s1 - s2) * (s1 + s2) * (r12 * r12) * q;
  const long double r1s = r1 * r1, r2s = r2 * r2;
  const long double slope = s1 * (r1c + 2 * r1 * r2s) + s2 * (2 * r1s * r2 + r2c);
  return {t, -t * slope * q};
}

SideFactors Factors(long double G, long double s1, long double r1, long double r1c, long double s2,
                    long double r2, long double r2c) {
  const bool beyondEnd = (s1 > 0 && s2 > 0) || (s1 < 0 && s2 < 0);
  if (beyondEnd && G * (s1 * s1) > 1 && G * (s2 * s2) > 1) [[unlikely]]
    return BeyondEndFactors(s1, r1, r1c, s2, r2, r2c);
  const long double t = (s1 * r1 - s2 * r2) * G;
  return {t, -G * ((s1 * r1c - s2 * r2c) + 2 * t)};
}

// r1c and r2c are the cubes of r1 and r2, taken once a corner; the sum is scaled by the loop's
// F = mu0 N I / 4 pi once, after the four sides.
template <int along>
void AddSide(Matrix3& j, long double z, long double c, long double G, long double s1,
             long double r1, long double r1c, long double s2, long double r2, long double r2c) {
  constexpr int across = 1 - along;
  const SideFactors f = Factors(G, s1, r1, r1c, s2, r2, r2c);
  const long double t = f.t, common = f.common;
  const long double tAlong = r1c - r2c;
  // t depends on c and z through c^2 + z^2 only, so z dt/dc = c dt/dz: one product serves
  // d(in-plane)/d(across) and -dBz/dz.
  const long double zc = z * c * common;
  // The in-plane component across the side: the side along X gives By, the side along Y Bx.
  Vector3& inPlane = j[across];
  inPlane[along] += z * tAlong;
  inPlane[across] += zc;
  inPlane[2] += t + z * z * common;
  Vector3& axial = j[2];
  axial[along] -= c * tAlong;
  axial[across] -= t + c * c * common;
  axial[2] -= zc;
}

}  // namespace

Matrix3 RectangleGradient(long double a, long double b, long double turns, long double x,
                          long double y, long double z, long double I) {
  const long double ah = a / 2, bh = b / 2;
  const long double xP = x + ah, xM = x - ah, yP = y + bh, yM = y - bh;
  const long double z2 = z * z;
  // Reciprocal distances from the corners, named as calc's closed form names them: rMP from
  // the corner (+ah, -bh), and so on.
  // The reciprocals go in pairs, one division each: divisions are the dearest x87 operations.
  const Reciprocals m =
      ReciprocalsOf(std::sqrt(z2 + (yP * yP + xM * xM)), std::sqrt(z2 + (yM * yM + xM * xM)));
  const Reciprocals p =
      ReciprocalsOf(std::sqrt(z2 + (yP * yP + xP * xP)), std::sqrt(z2 + (yM * yM + xP * xP)));
  const long double rMP = m.p, rMM = m.q, rPP = p.p, rPM = p.q;
  const Reciprocals gy = ReciprocalsOf(z2 + yP * yP, z2 + yM * yM);
  const Reciprocals gx = ReciprocalsOf(z2 + xM * xM, z2 + xP * xP);
  const long double cMP = rMP * rMP * rMP, cMM = rMM * rMM * rMM;
  const long double cPP = rPP * rPP * rPP, cPM = rPM * rPM * rPM;
  Matrix3 j{};
  AddSide<0>(j, z, yP, gy.p, xM, rMP, cMP, xP, rPP, cPP);  // y = -bh, along +X
  AddSide<0>(j, z, yM, gy.q, xP, rPM, cPM, xM, rMM, cMM);  // y = +bh, along -X
  AddSide<1>(j, z, xM, gx.p, yP, rMP, cMP, yM, rMM, cMM);  // x = +ah, along +Y
  AddSide<1>(j, z, xP, gx.q, yM, rPM, cPM, yP, rPP, cPP);  // x = -ah, along -Y
  const long double F = kMu0 * turns * I / kFourPi;
  for (Vector3& row : j) {
    row.x *= F;
    row.y *= F;
    row.z *= F;
  }
  return j;
}

}  // namespace tessavar::analysis::detail
