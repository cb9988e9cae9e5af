// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/placement.h"

#include <cmath>
#include <numbers>

namespace tessavar::analysis {

namespace {

// The angle reduced to [-45, 45] degrees and the quarter turns taken off (0 to 3): the
// remainder by 360 is exact, and so is taking off the nearest multiple of 90 from it.
struct ReducedAngle {
  long double degrees;
  int quarter;
};

ReducedAngle Reduce(long double degrees) {
  long double r = std::remainder(degrees, 360.0L);
  const long double quarters = std::nearbyint(r / 90);
  r -= quarters * 90;
  return {r, (static_cast<int>(quarters) + 4) % 4};
}

// The angle itself in radians, by the full-precision pi: a rotation is geometry, not one of the
// window's formulas with their own decimal pi.
long double Radians(long double degrees) {
  return degrees * (std::numbers::pi_v<long double> / 180);
}

// sin(90 quarter + degrees), exact at the quarter turns: the sine or the cosine of the small
// angle, its sign by the quarter.
long double QuarterSine(int quarter, long double degrees) {
  const long double s = degrees == 0 ? 0 : std::sin(Radians(degrees));
  const long double c = degrees == 0 ? 1 : std::cos(Radians(degrees));
  switch (quarter % 4) {
    case 0:
      return s;
    case 1:
      return c;
    case 2:
      return -s;
    default:
      return -c;
  }
}

}  // namespace

long double SinDegrees(long double degrees) {
  if (!std::isfinite(degrees))
    return std::nanl("");
  const ReducedAngle a = Reduce(degrees);
  return QuarterSine(a.quarter, a.degrees);
}

// cos x = sin(x + 90).
long double CosDegrees(long double degrees) {
  if (!std::isfinite(degrees))
    return std::nanl("");
  const ReducedAngle a = Reduce(degrees);
  return QuarterSine(a.quarter + 1, a.degrees);
}

Matrix3 RotationOf(const Placement& p) {
  const long double cx = CosDegrees(p.rx), sx = SinDegrees(p.rx);
  const long double cy = CosDegrees(p.ry), sy = SinDegrees(p.ry);
  const long double cz = CosDegrees(p.rz), sz = SinDegrees(p.rz);
  const Matrix3 x = {{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
  const Matrix3 y = {{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
  const Matrix3 z = {{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
  return Product(z, Product(y, x));
}

}  // namespace tessavar::analysis
