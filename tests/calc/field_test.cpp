// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/field.h"

#include <gtest/gtest.h>

#include <cmath>

#include "biot_savart_quadrature.h"
#include "calc/winding.h"
#include "coil_fixtures.h"
#include "unequal_coil_sets.h"

namespace tessavar {
namespace {

using testing::AgreesToDigits;
using testing::DefaultSystem;

// Checks the closed-form field of rectangular coils, as components, modulus and angle, against
// seven-digit values, exact symmetry zeros, numerical quadrature and the tables of unequal coil
// sets. A model goes through ComputeWinding first, which supplies the mean turns, turns and
// current the field is computed from; ComputeCentreField then fills B0 and K0. SingleLoop bypasses
// that step by writing the mean turn and turns directly. Functions for one coil take z as the
// height above that coil's plane, while functions for the system take z in the model's
// coordinates.
CoilSystem ComputedDefaults() {
  CoilSystem s = DefaultSystem();
  ComputeWinding(s, skVoltage);
  return s;
}

// One loop at the centre of the model's LOW coil slot.
CoilSystem SingleLoop(long double am, long double bm, long double N) {
  // Only the LOW slot is filled and no current is stored, so use the result with functions for one
  // coil that take the current as an argument.
  CoilSystem s;
  s.am[LOW] = am;
  s.bm[LOW] = bm;
  s.N[LOW] = N;
  return s;
}

TEST(Field, DefaultSetAtTheCentre) {
  CoilSystem s = ComputedDefaults();
  const long double centre = BCoilZ(s, CENTER, 0, 0, 0, s.I);
  // The height above the coil's plane is 0 - (-1) = 1 for LOW and 0 - 1 = -1 for HIGH. The two
  // coils are otherwise equal, so their axial fields must match to the last bit.
  const long double lower = BCoilZ(s, LOW, 0, 0, 0 - s.zCoil(LOW), s.I);
  const long double upper = BCoilZ(s, HIGH, 0, 0, 0 - s.zCoil(HIGH), s.I);
  EXPECT_TRUE(AgreesToDigits(centre, 4.434015E-6L, 7)) << centre;
  EXPECT_TRUE(AgreesToDigits(lower, 5.119959E-7L, 7)) << lower;
  EXPECT_EQ(lower, upper);

  ComputeCentreField(s);
  // B0 is the sum of the three parts above: 4.434015E-6 + 2 * 5.119959E-7 = 5.458007E-6 to seven
  // digits. At this size AgreesToDigits allows a difference of 5E-13.
  EXPECT_TRUE(AgreesToDigits(s.B0, 5.458007E-6L, 7)) << s.B0;
  EXPECT_TRUE(AgreesToDigits(s.K0, 3.191718E-4L, 7)) << s.K0;
  // At the centre the field lies along +Z.
  EXPECT_TRUE(AgreesToDigits(BSystemZ(s, 0, 0, 0, s.I), 5.458007E-6L, 7));
  EXPECT_EQ(BSystemX(s, 0, 0, 0, s.I), 0);
  EXPECT_EQ(BSystemY(s, 0, 0, 0, s.I), 0);
  EXPECT_TRUE(AgreesToDigits(BSystemMod(s, 0, 0, 0, s.I), 5.458007E-6L, 7));
  EXPECT_EQ(FiSystem(s, 0, 0, 0), 0);
}

TEST(Field, DefaultSetOffTheAxis) {
  struct Case {
    long double x, y, z;
    long double bx, by, bz, modulus, angle;
  };
  const CoilSystem s = ComputedDefaults();
  // The angle is measured from +Z: in the first row Bxy = 5.9407E-7, and atan(5.9407E-7 /
  // 4.139655E-6) is about 8.1666 degrees. The second row lies in the plane y = 0, where By
  // vanishes by symmetry.
  for (const Case& c :
       {Case{0.1L, 0.2L, 0.3L, 2.257123E-7L, 5.495181E-7L, 4.139655E-6L, 4.182064E-6L, 8.166561L},
        Case{0.5L, 0, 0.1L, 7.534832E-6L, 0, 2.381238E-6L, 7.902151E-6L, 72.46187L}}) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ", " << c.z << ")");
    const FieldAtPoint f = FieldAt(s, c.x, c.y, c.z, s.I);
    EXPECT_TRUE(AgreesToDigits(f.b.x, c.bx, 7)) << f.b.x;
    // A zero reference has no leading digit from which to derive a tolerance, so it is compared
    // exactly.
    if (c.by == 0) {
      EXPECT_EQ(f.b.y, 0);
    } else {
      EXPECT_TRUE(AgreesToDigits(f.b.y, c.by, 7)) << f.b.y;
    }
    EXPECT_TRUE(AgreesToDigits(f.b.z, c.bz, 7)) << f.b.z;
    EXPECT_TRUE(AgreesToDigits(f.modulus, c.modulus, 7)) << f.modulus;
    EXPECT_TRUE(AgreesToDigits(f.angle, c.angle, 7)) << f.angle;
    // The one-value functions, each against the reference too.
    EXPECT_TRUE(AgreesToDigits(BSystemX(s, c.x, c.y, c.z, s.I), c.bx, 7));
    if (c.by == 0) {
      EXPECT_EQ(BSystemY(s, c.x, c.y, c.z, s.I), 0);
    } else {
      EXPECT_TRUE(AgreesToDigits(BSystemY(s, c.x, c.y, c.z, s.I), c.by, 7));
    }
    EXPECT_TRUE(AgreesToDigits(BSystemZ(s, c.x, c.y, c.z, s.I), c.bz, 7));
    EXPECT_TRUE(AgreesToDigits(BSystemMod(s, c.x, c.y, c.z, s.I), c.modulus, 7));
    EXPECT_TRUE(AgreesToDigits(FiSystem(s, c.x, c.y, c.z), c.angle, 7));
  }
}

TEST(Field, SingleLoopAtItsCentre) {
  const CoilSystem rectangle = SingleLoop(0.6L, 0.4L, 250);
  // The field at the centre of a rectangle is 8E-7 * N * I * sqrt(am^2 + bm^2) / (am * bm). Here N
  // * I = 425 and the root over the area is 0.7211103 / 0.24, which gives 1.021573E-3.
  EXPECT_TRUE(AgreesToDigits(BCoilZ(rectangle, LOW, 0, 0, 0, 1.7L), 1.021573E-3L, 7));
  const CoilSystem square = SingleLoop(1, 1, 1);
  const long double b = BCoilZ(square, LOW, 0, 0, 0, 1);
  EXPECT_TRUE(AgreesToDigits(b, 1.131371E-6L, 7)) << b;
  // EXPECT_NEAR compares as double, and neighbouring doubles near 1.13E-6 are about 2.1E-22 apart,
  // so this tolerance requires both sides to round to the same double.
  EXPECT_NEAR(b, 8 * std::sqrt(2.0L) * 1E-7L, 1E-22L);
}

// The zeros are compared exactly because mirrored terms have to cancel completely; reordering the
// sums so that they round differently would leave a small residue and fail here.
TEST(Field, SymmetryPlanesGiveExactZeros) {
  const CoilSystem s = ComputedDefaults();
  for (long double y : {-0.7L, 0.0L, 0.3L, 2.0L}) {
    for (long double z : {-1.5L, -0.2L, 0.0L, 0.4L}) {
      EXPECT_EQ(BSystemX(s, 0, y, z, s.I), 0) << y << " " << z;
      // The loop's y serves as the x coordinate here, so the same distances are tried along the
      // other symmetry plane.
      EXPECT_EQ(BSystemY(s, y, 0, z, s.I), 0) << y << " " << z;
    }
  }
  // In a coil's own plane the in-plane components vanish.
  for (long double x : {0.1L, 0.8L}) {
    // With a mean turn 1 m wide, x = 0.1 is inside the loop and x = 0.8 outside it.
    EXPECT_EQ(BCoilX(s, CENTER, x, 0.3L, 0, s.I), 0);
    EXPECT_EQ(BCoilY(s, CENTER, x, 0.3L, 0, s.I), 0);
  }
}

TEST(Field, ReversedCurrentReversesEveryComponent) {
  CoilSystem forward = ComputedDefaults();
  ComputeCentreField(forward);
  CoilSystem backward = DefaultSystem();
  backward.U = -1;
  ComputeWinding(backward, skVoltage);
  ComputeCentreField(backward);
  EXPECT_EQ(backward.B0, -forward.B0);
  // B0 changes sign with the current but K0 does not, so K0 must not pick up the sign of either.
  EXPECT_EQ(backward.K0, forward.K0);
  // FiSystem takes no current argument, so the direction has to come from the current held in the
  // model.
  EXPECT_EQ(FiSystem(backward, 0, 0, 0), 180);
  const FieldAtPoint f = FieldAt(forward, 0.1L, 0.2L, 0.3L, forward.I);
  const FieldAtPoint r = FieldAt(backward, 0.1L, 0.2L, 0.3L, backward.I);
  EXPECT_EQ(r.b.x, -f.b.x);
  EXPECT_EQ(r.b.y, -f.b.y);
  EXPECT_EQ(r.b.z, -f.b.z);
  EXPECT_EQ(r.modulus, f.modulus);
  // The components only change sign and stay bit-identical, but the angle goes through an
  // arctangent and a subtraction from 180, so it gets a tolerance.
  EXPECT_NEAR(r.angle, 180 - f.angle, 1E-12L);
}

TEST(Field, NoCurrentGivesNoFieldAndNoDivision) {
  CoilSystem s = DefaultSystem();
  s.U = 0;
  ComputeWinding(s, skVoltage);
  ComputeCentreField(s);
  EXPECT_EQ(s.B0, 0);
  // K0 has to come out as 0, not as the NaN of a zero divided by zero.
  EXPECT_EQ(s.K0, 0);
  EXPECT_EQ(BSystemMod(s, 0.1L, 0.2L, 0.3L, s.I), 0);
  // 360 marks a point without a field. It lies outside the 0 to 180 degrees of real directions, so
  // it can't be mistaken for one.
  EXPECT_EQ(FiSystem(s, 0.1L, 0.2L, 0.3L), 360);
}

TEST(Field, AngleFollowsTheDirectionOfTheField) {
  struct Case {
    const char* name;
    Vector3 b;
    long double angle;
  };
  // The rows cover each branch of the angle: Bz positive, negative or zero, with and without an
  // in-plane part. Negative zero has its own row because a test of the sign bit, or atan2, would
  // turn "no field" into 180 degrees.
  for (const Case& c : {
           Case{"along +Z", {0, 0, 2}, 0},
           Case{"along -Z", {0, 0, -2}, 180},
           Case{"no field", {0, 0, 0}, 360},
           Case{"negative zero is zero", {0, 0, -0.0L}, 360},
           Case{"perpendicular, both in-plane components", {1, 1, 0}, 90},
           Case{"perpendicular, along X only", {1, 0, 0}, 90},
           Case{"perpendicular, along -Y only", {0, -3, 0}, 90},
           // atan(1) * 180 / 3.1415926 and atan(1 / 2) * 180 / 3.1415926, and 180 minus each,
           // by mpmath at 30 digits: degrees of the system's pi, a relative 1.7E-8 above exact.
           Case{"45 degrees", {3, 4, 5}, 45.0000007676172574797951052748L},
           Case{"135 degrees", {3, 4, -5}, 134.999999232382742520204894725L},
           Case{"Bxy half of Bz", {0, -3, 6}, 26.5650516302289166706612823264L},
           Case{"Bxy half of -Bz", {3, 0, -6}, 153.434948369771083329338717674L},
       }) {
    SCOPED_TRACE(c.name);
    // A few units in the last place of the extended result.
    EXPECT_NEAR(InductionAngle(c.b), c.angle, 1E-16L);
  }
}

TEST(Field, ClosedFormAgreesWithNumericalIntegration) {
  struct Point {
    const char* where;
    long double x, y, z;
  };
  // The half sides are 0.3 and 0.2, which decides which points below count as inside, outside or
  // above a corner. Points in the plane must stay off the wire, where the integrand has no finite
  // value.
  const long double am = 0.6L, bm = 0.4L, N = 250, I = 1.7L;
  const CoilSystem loop = SingleLoop(am, bm, N);
  const testing::BiotSavartQuadrature quadrature;
  for (const Point& p : {
           Point{"inside, above the plane", 0.1L, 0.05L, 0.2L},
           Point{"inside, below the plane", -0.2L, 0.1L, -0.15L},
           Point{"outside, in the plane", 0.5L, 0.35L, 0},
           Point{"outside, above", -0.45L, -0.3L, 0.25L},
           Point{"outside, far below", 1.3L, -0.9L, -1.1L},
           Point{"above a corner", 0.3L, 0.2L, 0.1L},
           Point{"inside, in the plane", 0.17L, -0.12L, 0},
       }) {
    SCOPED_TRACE(p.where);
    const Vector3 closed = CoilInduction(loop, LOW, p.x, p.y, p.z, I);
    const Vector3 numeric = quadrature.At(am, bm, N * I, p.x, p.y, p.z);
    // Errors are measured against the whole vector, since the in-plane components are zero for
    // points in the loop's plane and a tolerance relative to them would be zero too.
    const long double scale = InductionModulus(numeric);
    EXPECT_NEAR(closed.x, numeric.x, 1E-12L * scale);
    EXPECT_NEAR(closed.y, numeric.y, 1E-12L * scale);
    EXPECT_NEAR(closed.z, numeric.z, 1E-12L * scale);
  }
}

// An asymmetric system: unequal coils, unequal shifts (the central one off the centre too) and a
// current of either sign; values and inputs in unequal_coil_sets.h.
class UnequalCoilField : public ::testing::TestWithParam<testing::UnequalCoilSet> {
 protected:
  // Each test builds its own model from the set, and set.kind tells ComputeWinding which kind of
  // supply the set is given for.
  static CoilSystem Computed(const testing::UnequalCoilSet& set) {
    CoilSystem s = testing::ModelOf(set);
    ComputeWinding(s, set.kind);
    return s;
  }
};

// B0 and K0 against mpmath's quadrature with the system's constants, to 15 digits: a mu0, a 4 pi
// or a shift other than the system's fails.
TEST_P(UnequalCoilField, CentreFieldAgreesWithTheReference) {
  const testing::UnequalCoilSet& set = GetParam();
  CoilSystem s = Computed(set);
  ComputeCentreField(s);
  EXPECT_PRED3(testing::RelativelyNear, s.B0, set.B0, 1E-15L);
  EXPECT_PRED3(testing::RelativelyNear, s.K0, set.K0, 1E-15L);
}

// Off the axis, every component, the modulus and the angle (degrees of the system's pi) against
// mpmath's quadrature.
TEST_P(UnequalCoilField, OffAxisFieldAgreesWithTheReference) {
  const testing::UnequalCoilSet& set = GetParam();
  const CoilSystem s = Computed(set);
  for (const testing::FieldPoint& p : set.points) {
    SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ", " << p.z << ")");
    const FieldAtPoint f = FieldAt(s, p.x, p.y, p.z, s.I);
    // A component that nearly cancels still carries rounding of the order of the full field, so
    // its tolerance follows the modulus; the modulus and the angle are held to their own size.
    const long double tolerance = 1E-15L * p.modulus;
    EXPECT_NEAR(f.b.x, p.bx, tolerance);
    EXPECT_NEAR(f.b.y, p.by, tolerance);
    EXPECT_NEAR(f.b.z, p.bz, tolerance);
    EXPECT_PRED3(testing::RelativelyNear, f.modulus, p.modulus, 1E-15L);
    EXPECT_PRED3(testing::RelativelyNear, f.angle, p.angle, 1E-15L);
    // The one-value functions, each against the reference too.
    EXPECT_NEAR(BSystemX(s, p.x, p.y, p.z, s.I), p.bx, tolerance);
    EXPECT_NEAR(BSystemY(s, p.x, p.y, p.z, s.I), p.by, tolerance);
    EXPECT_NEAR(BSystemZ(s, p.x, p.y, p.z, s.I), p.bz, tolerance);
    EXPECT_PRED3(testing::RelativelyNear, BSystemMod(s, p.x, p.y, p.z, s.I), p.modulus, 1E-15L);
    EXPECT_PRED3(testing::RelativelyNear, FiSystem(s, p.x, p.y, p.z), p.angle, 1E-15L);
  }
}

// Above and below every coil, inside and outside its outline, each coil alone and the system,
// component by component against the numerical integration. The integration is fed with the
// reference mean turns, turns and current of the set and the shifts of its inputs, never with
// values the code computed.
TEST_P(UnequalCoilField, AroundEveryCoilAgreesWithIntegration) {
  const testing::UnequalCoilSet& set = GetParam();
  const CoilSystem s = Computed(set);
  const testing::BiotSavartQuadrature quadrature;
  // Takes z in the model's coordinates and subtracts the coil's shift, because the quadrature
  // expects a point relative to the loop's centre. The set's arrays are indexed by k + 1.
  auto integrated = [&](CoilIndex k, long double x, long double y, long double z) {
    const testing::CoilWinding& w = set.winding[k + 1];
    return quadrature.At(w.am, w.bm, w.N * set.I, x, y, z - set.coils[k + 1].z);
  };
  for (CoilIndex around : kCoils) {
    const testing::CoilInputs& c = set.coils[around + 1];
    const testing::CoilWinding& w = set.winding[around + 1];
    for (long double side : {-0.6L, 0.6L}) {
      // The outline of the mean turn runs at fractions of 0.5, so the first pair is inside it and
      // the second outside on both axes.
      for (const auto& [fx, fy] : {std::pair{0.3L, -0.25L}, std::pair{-0.7L, 0.65L}}) {
        // A height of 0.6 H passes the winding's half height by a tenth of H: 18 mm against 15 mm
        // for a coil 3 cm high.
        const long double x = fx * w.am, y = fy * w.bm, z = c.z + side * c.H;
        SCOPED_TRACE(::testing::Message()
                     << CoilName(around) << " (" << x << ", " << y << ", " << z << ")");
        Vector3 sum;
        for (CoilIndex k : kCoils) {
          const Vector3 numeric = integrated(k, x, y, z);
          // CoilInduction gets the height above coil k, so the shift is taken off here, while
          // SystemInduction below is given z as it stands.
          const Vector3 closed = CoilInduction(s, k, x, y, z - set.coils[k + 1].z, s.I);
          const long double scale = InductionModulus(numeric);
          EXPECT_NEAR(closed.x, numeric.x, 1E-12L * scale) << CoilName(k);
          EXPECT_NEAR(closed.y, numeric.y, 1E-12L * scale) << CoilName(k);
          EXPECT_NEAR(closed.z, numeric.z, 1E-12L * scale) << CoilName(k);
          sum.x += numeric.x;
          sum.y += numeric.y;
          sum.z += numeric.z;
        }
        const Vector3 system = SystemInduction(s, x, y, z, s.I);
        // The scale is the modulus of the summed vector, not the sum of the three moduli, so the
        // tolerance tightens where the coils' fields partly cancel.
        const long double scale = InductionModulus(sum);
        EXPECT_NEAR(system.x, sum.x, 1E-12L * scale);
        EXPECT_NEAR(system.y, sum.y, 1E-12L * scale);
        EXPECT_NEAR(system.z, sum.z, 1E-12L * scale);
      }
    }
  }
}

// Set names go into the test names unchanged, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sets, UnequalCoilField, ::testing::ValuesIn(testing::kUnequalCoilSets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessavar
