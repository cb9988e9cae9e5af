// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "field.h"

#include <cmath>

#include "fp_faults.h"

namespace tessavar {

Induction CoilInduction(const CoilSystem& s, CoilIndex k, long double x, long double y,
                        long double z, long double I) {
  // Corners at (+-ah, +-bh); the signed distances of the point from the lines of the sides.
  const long double ah = s.am[k] / 2;
  const long double bh = s.bm[k] / 2;
  const long double xP = x + ah, xM = x - ah, yP = y + bh, yM = y - bh;
  const long double z2 = z * z;
  const long double dPP = std::sqrt(z2 + (yP * yP + xP * xP));  // to the corner (-ah, -bh)
  const long double dPM = std::sqrt(z2 + (yM * yM + xP * xP));  // to the corner (-ah, +bh)
  const long double dMP = std::sqrt(z2 + (yP * yP + xM * xM));  // to the corner (+ah, -bh)
  const long double dMM = std::sqrt(z2 + (yM * yM + xM * xM));  // to the corner (+ah, +bh)
  const long double F = ((kMu0 * s.N[k]) * I) / kFourPi;

  // Each term is one straight side: F / rho * (cos a1 - cos a2), rho being the distance from the
  // line of the side and a1, a2 the angles at its two ends. Positive I runs counterclockwise
  // seen from +Z: +X along y = -bh, +Y along x = +ah, -X along y = +bh, -Y along x = -ah.
  const long double xM2 = z2 + xM * xM, xP2 = z2 + xP * xP;
  const long double yP2 = z2 + yP * yP, yM2 = z2 + yM * yM;
  Induction b;
  b.x = z / xM2 * F * (yP / dMP - yM / dMM)      // x = +ah
        + z / xP2 * F * (yM / dPM - yP / dPP);   // x = -ah
  b.y = z / yP2 * F * (xM / dMP - xP / dPP)      // y = -bh
        + z / yM2 * F * (xP / dPM - xM / dMM);   // y = +bh
  b.z = yP / yP2 * F * (xP / dPP - xM / dMP)     // y = -bh
        + xM / xM2 * F * (yM / dMM - yP / dMP)   // x = +ah
        + yM / yM2 * F * (xM / dMM - xP / dPM)   // y = +bh
        + xP / xP2 * F * (yP / dPP - yM / dPM);  // x = -ah
  return b;
}

Induction SystemInduction(const CoilSystem& s, long double x, long double y, long double z,
                          long double I) {
  Induction sum;
  for (CoilIndex k : kCoils) {
    const Induction b = CoilInduction(s, k, x, y, z - s.zCoil(k), I);
    if (k == LOW) {
      sum = b;
    } else {
      sum.x += b.x;
      sum.y += b.y;
      sum.z += b.z;
    }
  }
  return sum;
}

long double BCoilX(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I) {
  return CoilInduction(s, index, x, y, z, I).x;
}
long double BCoilY(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I) {
  return CoilInduction(s, index, x, y, z, I).y;
}
long double BCoilZ(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I) {
  return CoilInduction(s, index, x, y, z, I).z;
}

long double BSystemX(const CoilSystem& s, long double x, long double y, long double z,
                     long double I) {
  return SystemInduction(s, x, y, z, I).x;
}
long double BSystemY(const CoilSystem& s, long double x, long double y, long double z,
                     long double I) {
  return SystemInduction(s, x, y, z, I).y;
}
long double BSystemZ(const CoilSystem& s, long double x, long double y, long double z,
                     long double I) {
  return SystemInduction(s, x, y, z, I).z;
}

long double InductionModulus(const Induction& b) {
  return std::sqrt((b.x * b.x + b.y * b.y) + b.z * b.z);
}

long double InductionAngle(const Induction& b) {
  // Bz is compared exactly with zero (a negative zero counts as zero). A field perpendicular to
  // Z is at 90 degrees whether one or both of Bx and By are non-zero; only a zero field, which
  // has no direction, gives 360.
  if (b.z == 0)
    return (b.x != 0 || b.y != 0) ? 90 : 360;
  const long double bxy = std::sqrt(b.x * b.x + b.y * b.y);
  const long double angle = std::atan(bxy / b.z) * 180 / kPi;
  return b.z > 0 ? angle : angle + 180;
}

long double BSystemMod(const CoilSystem& s, long double x, long double y, long double z,
                       long double I) {
  return InductionModulus(SystemInduction(s, x, y, z, I));
}

long double FiSystem(const CoilSystem& s, long double x, long double y, long double z) {
  return InductionAngle(SystemInduction(s, x, y, z, s.I));
}

FieldAtPoint FieldAt(const CoilSystem& s, long double x, long double y, long double z,
                     long double I) {
  FieldAtPoint f;
  f.b = SystemInduction(s, x, y, z, I);
  f.modulus = InductionModulus(f.b);
  f.angle = InductionAngle(f.b);
  return f;
}

Induction ComputeCentreField(CoilSystem& s) {
  FaultWatch watch;
  const Induction centre = SystemInduction(s, 0, 0, 0, s.I);
  watch.Check(centre.x);
  watch.Check(centre.y);
  watch.Check(centre.z);
  s.B0 = centre.z;
  const long double K0 = s.I == 0 ? 0 : s.B0 / s.I;
  watch.Check(K0);
  s.K0 = K0;
  return centre;
}

}  // namespace tessavar
