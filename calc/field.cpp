// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/field.h"

#include <cmath>
#include <type_traits>

#include "calc/detail/checked_real.h"
#include "calc/detail/fault_watch.h"
#include "calc/detail/field_steps.h"

namespace tessavar {

namespace {

using std::atan;
using std::fabs;
using std::sqrt;

// Every formula below is evaluated from left to right as written, one operation after the other:
// an operand that holds an operation of its own gets a statement of its own (see CheckedReal).

// Steps 1 to 4 of one loop's field at (x, y, z) relative to its centre: the signed distances of
// the point from the lines of the sides, its distances from the corners (+-ah, +-bh) and the
// ampere-turn factor F.
template <class Real>
struct LoopSteps {
  Real z, xP, xM, yP, yM;
  Real dPP, dPM, dMP, dMM;
  Real F;
  // The divisors z^2 + c^2 of the side terms, c being xP, xM, yP or yM. Step 5 forms them, but
  // each is formed here once, after F: it can only overflow, and then the corner distance whose
  // radicand z^2 + (c'^2 + c^2) is no smaller has overflowed already, in step 3. So the first
  // fault stays where the written order puts it.
  Real xP2, xM2, yP2, yM2;
};

// sqrt(z^2 + (along^2 + across^2)), grouped as written.
template <class Real>
Real CornerDistance(Real z, Real along, Real across) {
  const Real z2 = z * z;
  const Real along2 = along * along;
  const Real plane = along2 + across * across;
  return sqrt(z2 + plane);
}

// Steps 1 and 2: the signed distances of (x, y) from the lines of the sides of a loop a x b.
template <class Real>
struct SideOffsets {
  Real xP, xM, yP, yM;
};

template <class Real>
SideOffsets<Real> OffsetsOf(Real a, Real b, Real x, Real y) {
  const Real ah = a / 2;
  const Real bh = b / 2;
  return {x + ah, x - ah, y + bh, y - bh};
}

// Step 4: F = ((mu0 N) I) / 4pi.
template <class Real>
Real AmpereTurnFactor(long double turns, Real I) {
  const Real mu0N = Real(kMu0) * turns;
  const Real ampereTurns = mu0N * I;
  return ampereTurns / kFourPi;
}

// z^2 + across^2, the divisor of a side's term.
template <class Real>
Real SideDivisor(Real z2, Real across) {
  return z2 + across * across;
}

// The steps of a loop of sides a x b and `turns` turns; a coil's loop is its mean turn.
template <class Real>
LoopSteps<Real> RectangleSteps(Real a, Real b, long double turns, Real x, Real y, Real z, Real I) {
  LoopSteps<Real> p;
  p.z = z;
  const SideOffsets<Real> o = OffsetsOf(a, b, x, y);
  p.xP = o.xP;
  p.xM = o.xM;
  p.yP = o.yP;
  p.yM = o.yM;
  p.dPP = CornerDistance(z, p.yP, p.xP);  // to the corner (-ah, -bh)
  p.dPM = CornerDistance(z, p.yM, p.xP);  // to the corner (-ah, +bh)
  p.dMP = CornerDistance(z, p.yP, p.xM);  // to the corner (+ah, -bh)
  p.dMM = CornerDistance(z, p.yM, p.xM);  // to the corner (+ah, +bh)
  p.F = AmpereTurnFactor(turns, I);
  const Real z2 = z * z;
  p.xP2 = SideDivisor(z2, p.xP);
  p.xM2 = SideDivisor(z2, p.xM);
  p.yP2 = SideDivisor(z2, p.yP);
  p.yM2 = SideDivisor(z2, p.yM);
  return p;
}

template <class Real>
LoopSteps<Real> StepsOf(const CoilSystem& s, CoilIndex k, Real x, Real y, Real z, Real I) {
  return RectangleSteps(Real(s.am[k]), Real(s.bm[k]), s.N[k], x, y, z, I);
}

// The field of one straight side: [numerator / (z^2 + across^2) * F] * (a / da - b / db), that
// is F / rho * (cos a1 - cos a2), rho being the distance from the line of the side and a1, a2 the
// angles at its two ends. The bracket is formed first, then the difference.
template <class Real>
Real SideTerm(const LoopSteps<Real>& p, Real numerator, Real divisor, Real a, Real da, Real b,
              Real db) {
  Real bracket = numerator / divisor;
  bracket = bracket * p.F;
  const Real first = a / da;
  const Real difference = first - b / db;
  return bracket * difference;
}

// Step 5, the components. Positive I runs counterclockwise seen from +Z: +X along y = -bh, +Y
// along x = +ah, -X along y = +bh, -Y along x = -ah. The terms are added from left to right.
template <class Real>
Real LoopX(const LoopSteps<Real>& p) {
  const Real right = SideTerm(p, p.z, p.xM2, p.yP, p.dMP, p.yM, p.dMM);  // x = +ah
  return right + SideTerm(p, p.z, p.xP2, p.yM, p.dPM, p.yP, p.dPP);      // x = -ah
}

template <class Real>
Real LoopY(const LoopSteps<Real>& p) {
  const Real lower = SideTerm(p, p.z, p.yP2, p.xM, p.dMP, p.xP, p.dPP);  // y = -bh
  return lower + SideTerm(p, p.z, p.yM2, p.xP, p.dPM, p.xM, p.dMM);      // y = +bh
}

template <class Real>
Real LoopZ(const LoopSteps<Real>& p) {
  Real sum = SideTerm(p, p.yP, p.yP2, p.xP, p.dPP, p.xM, p.dMP);    // y = -bh
  sum = sum + SideTerm(p, p.xM, p.xM2, p.yM, p.dMM, p.yP, p.dMP);   // x = +ah
  sum = sum + SideTerm(p, p.yM, p.yM2, p.xM, p.dMM, p.xP, p.dPM);   // y = +bh
  return sum + SideTerm(p, p.xP, p.xP2, p.yP, p.dPP, p.yM, p.dPM);  // x = -ah
}

enum class Axis { kX, kY, kZ };

template <Axis axis, class Real>
Real LoopComponent(const LoopSteps<Real>& p) {
  if constexpr (axis == Axis::kX) {
    return LoopX(p);
  } else if constexpr (axis == Axis::kY) {
    return LoopY(p);
  } else {
    return LoopZ(p);
  }
}

// One component of the system: (LOW + CENTER) + HIGH, each loop's field by all its steps, at the
// height z - zCoil relative to that loop.
template <Axis axis, class Real>
Real SystemComponent(const CoilSystem& s, Real x, Real y, Real z, Real I) {
  Real sum = 0;
  for (CoilIndex k : kCoils) {
    const Real height = z - s.zCoil(k);
    const Real b = LoopComponent<axis>(StepsOf(s, k, x, y, height, I));
    sum = k == LOW ? b : sum + b;
  }
  return sum;
}

}  // namespace

template <class Real>
Vector3Of<Real> SystemInductionOf(const CoilSystem& s, Real x, Real y, Real z, Real I) {
  Vector3Of<Real> sum;
  if constexpr (std::is_same_v<Real, CheckedReal>) {
    sum.x = SystemComponent<Axis::kX>(s, x, y, z, I);
    sum.y = SystemComponent<Axis::kY>(s, x, y, z, I);
    sum.z = SystemComponent<Axis::kZ>(s, x, y, z, I);
  } else {
    for (CoilIndex k : kCoils) {
      const LoopSteps<Real> p = StepsOf(s, k, x, y, z - s.zCoil(k), I);
      const Vector3Of<Real> b{LoopX(p), LoopY(p), LoopZ(p)};
      sum = k == LOW ? b : sum + b;
    }
  }
  return sum;
}

template <class Real>
Real InductionModulusOf(const Vector3Of<Real>& b) {
  const Real x2 = b.x * b.x;
  Real sum = x2 + b.y * b.y;
  sum = sum + b.z * b.z;
  return sqrt(sum);
}

template <class Real>
Real InductionAngleOf(const Vector3Of<Real>& b) {
  // Bz is compared exactly with zero (a negative zero counts as zero). A field perpendicular to
  // Z is at 90 degrees whether one or both of Bx and By are non-zero; only a zero field, which
  // has no direction, gives 360.
  if (b.z == 0)
    return (b.x != 0 || b.y != 0) ? 90 : 360;
  const Real x2 = b.x * b.x;
  const Real bxy = sqrt(x2 + b.y * b.y);
  Real angle = atan(bxy / b.z);
  angle = angle * 180;
  angle = angle / kPi;
  return b.z > 0 ? angle : angle + 180;
}

template <class Real>
Vector3Of<Real> CentreFieldSteps(CoilSystem& s) {
  FaultWatch watch;
  Vector3Of<Real> centre;
  if constexpr (std::is_same_v<Real, CheckedReal>) {
    centre.z = SystemComponent<Axis::kZ, Real>(s, 0, 0, 0, s.I);
  } else {
    centre = SystemInductionOf<Real>(s, 0, 0, 0, s.I);
  }
  watch.Check(Extended(centre.z));
  s.B0 = Extended(centre.z);
  // K0 = BSystemZ(0, 0, 0, I) / I: evaluating BSystemZ again gives B0 again, with no new flag.
  const Real K0 = s.I == 0 ? Real(0) : Real(s.B0) / s.I;
  watch.Check(Extended(K0));
  s.K0 = Extended(K0);
  return centre;
}

template long double InductionModulusOf<long double>(const Vector3&);
template long double InductionAngleOf<long double>(const Vector3&);
template Vector3 SystemInductionOf<long double>(const CoilSystem&, long double, long double,
                                                long double, long double);
template Vector3 CentreFieldSteps<long double>(CoilSystem&);
template CheckedReal InductionModulusOf<CheckedReal>(const Vector3Of<CheckedReal>&);
template CheckedReal InductionAngleOf<CheckedReal>(const Vector3Of<CheckedReal>&);
template Vector3Of<CheckedReal> SystemInductionOf<CheckedReal>(const CoilSystem&, CheckedReal,
                                                               CheckedReal, CheckedReal,
                                                               CheckedReal);
template Vector3Of<CheckedReal> CentreFieldSteps<CheckedReal>(CoilSystem&);

long double InductionModulus(const Vector3& b) {
  return InductionModulusOf(b);
}

long double InductionAngle(const Vector3& b) {
  return InductionAngleOf(b);
}

void ComputeCentreField(CoilSystem& s) {
  try {
    CentreFieldSteps<long double>(s);
  } catch (const ArithmeticFaultError&) {
    // The whole induction faulted somewhere; evaluate B0 and K0 alone, as written, to find out
    // whether they fault and where. If they do not, the fault lay in an X or Y term.
    CentreFieldSteps<CheckedReal>(s);
  }
}

Vector3 RectangleInduction(long double a, long double b, long double turns, long double x,
                           long double y, long double z, long double I) {
  const LoopSteps<long double> p = RectangleSteps(a, b, turns, x, y, z, I);
  return {LoopX(p), LoopY(p), LoopZ(p)};
}

namespace {

// The side term t = (s1 r1 - s2 r2) / (z^2 + c^2) of a side whose ends lie at the offsets s1, s2
// along it, r1 and r2 being the reciprocal distances from them. When s1 and s2 have one sign the
// point lies beyond an end, and near the line of the side both s r are close to +-1: the
// difference cancels, losing eps s^2 / (z^2 + c^2) of |t|, and on the line it is 0 / 0.
// Multiplied out, s1^2 d2^2 - s2^2 d1^2 = (z^2 + c^2)(s1^2 - s2^2), so the divisor cancels
// exactly and
//   t = (s1 - s2)(s1 + s2) (r1 r2)^2 / (s1 r1 + s2 r2),
// a sum of like signs. It is taken within 45 degrees of the line beyond an end (the divisor below
// both s^2), where the cancellation sets in; every other point keeps the form as it stands, bit
// for bit.
bool NearLineBeyondEnd(long double s1, long double s2, long double divisor) {
  return ((s1 > 0 && s2 > 0) || (s1 < 0 && s2 < 0)) && divisor < s1 * s1 && divisor < s2 * s2;
}

long double BeyondEndTerm(long double s1, long double r1, long double s2, long double r2) {
  const long double r12 = r1 * r2;
  return (s1 - s2) * (s1 + s2) * (r12 * r12) / (s1 * r1 + s2 * r2);
}

// A side's share t, as it stands (`beyondAnEnd` false) or by the test above.
template <bool beyondAnEnd>
long double SideShare(long double s1, long double r1, long double s2, long double r2,
                      long double divisor) {
  if constexpr (beyondAnEnd) {
    if (NearLineBeyondEnd(s1, s2, divisor))
      return BeyondEndTerm(s1, r1, s2, r2);
  }
  return (s1 * r1 - s2 * r2) / divisor;
}

// Step 5 restructured for speed: the same closed form, with each corner distance and each
// divisor z^2 + c^2 inverted once and every cosine difference shared. A side's terms are
// [c / (z^2 + c'^2) * F] * (a / da - b / db); for a side parallel to Y, c is z in its X term and
// the offset across in its Z term, whose difference is the X term's with the sign turned, and
// likewise for a side parallel to X with its Y and Z terms. So each side needs one difference
// over its divisor, and the loop eight divisions where the written order has 24. The x87 has
// eight registers and a spilled 80-bit value costs more than a division, so the corners are
// taken in pairs, x = +ah then x = -ah, each pair closing its side as soon as both are known.
// Each term differs from the written order's by a few roundings.
template <bool beyondAnEnd>
Vector3 LoopField(const SideOffsets<long double>& o, long double turns, long double z,
                  long double I) {
  const long double z2 = z * z;
  const long double rMP = 1 / CornerDistance(z, o.yP, o.xM);
  const long double rMM = 1 / CornerDistance(z, o.yM, o.xM);
  const long double right = SideShare<beyondAnEnd>(o.yP, rMP, o.yM, rMM, SideDivisor(z2, o.xM));
  const long double rPP = 1 / CornerDistance(z, o.yP, o.xP);
  const long double rPM = 1 / CornerDistance(z, o.yM, o.xP);
  const long double left = SideShare<beyondAnEnd>(o.yM, rPM, o.yP, rPP, SideDivisor(z2, o.xP));
  const long double lower = SideShare<beyondAnEnd>(o.xM, rMP, o.xP, rPP, SideDivisor(z2, o.yP));
  const long double upper = SideShare<beyondAnEnd>(o.xP, rPM, o.xM, rMM, SideDivisor(z2, o.yM));
  const long double F = AmpereTurnFactor(turns, I);
  const long double Fz = F * z;
  const long double across = ((o.yP * lower + o.xM * right) + o.yM * upper) + o.xP * left;
  return {Fz * (right + left), Fz * (lower + upper), -F * across};
}

// Off the loop's strips (beyond an end of some side): kept out of line and from the loop's own
// arguments, so that the common path is the form as it stands, with its registers.
[[gnu::noinline]] Vector3 LoopFieldBeyondAnEnd(long double a, long double b, long double turns,
                                               long double x, long double y, long double z,
                                               long double I) {
  return LoopField<true>(OffsetsOf(a, b, x, y), turns, z, I);
}

}  // namespace

// Within both strips |x| < ah and |y| < bh every side has its ends on either side of the point
// and no side needs the test; the field's points mostly lie there. x and ah are compared as given
// (2|x| and a are exact), so the strips are those of the offsets' signs.
Vector3 FastRectangleInduction(long double a, long double b, long double turns, long double x,
                               long double y, long double z, long double I) {
  if (std::fabs(x) * 2 >= a || std::fabs(y) * 2 >= b) [[unlikely]]
    return LoopFieldBeyondAnEnd(a, b, turns, x, y, z, I);
  return LoopField<false>(OffsetsOf(a, b, x, y), turns, z, I);
}

Vector3 FastSystemInduction(const CoilSystem& s, long double x, long double y, long double z,
                            long double I) {
  Vector3 sum;
  for (CoilIndex k : kCoils) {
    const Vector3 b = FastRectangleInduction(s.am[k], s.bm[k], s.N[k], x, y, z - s.zCoil(k), I);
    sum = k == LOW ? b : sum + b;
  }
  return sum;
}

Vector3 CoilInduction(const CoilSystem& s, CoilIndex k, long double x, long double y, long double z,
                      long double I) {
  return RectangleInduction(s.am[k], s.bm[k], s.N[k], x, y, z, I);
}

Vector3 SystemInduction(const CoilSystem& s, long double x, long double y, long double z,
                        long double I) {
  return SystemInductionOf(s, x, y, z, I);
}

long double BCoilX(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I) {
  return LoopX(StepsOf(s, index, x, y, z, I));
}
long double BCoilY(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I) {
  return LoopY(StepsOf(s, index, x, y, z, I));
}
long double BCoilZ(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I) {
  return LoopZ(StepsOf(s, index, x, y, z, I));
}

long double BSystemX(const CoilSystem& s, long double x, long double y, long double z,
                     long double I) {
  return SystemComponent<Axis::kX>(s, x, y, z, I);
}
long double BSystemY(const CoilSystem& s, long double x, long double y, long double z,
                     long double I) {
  return SystemComponent<Axis::kY>(s, x, y, z, I);
}
long double BSystemZ(const CoilSystem& s, long double x, long double y, long double z,
                     long double I) {
  return SystemComponent<Axis::kZ>(s, x, y, z, I);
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

}  // namespace tessavar
