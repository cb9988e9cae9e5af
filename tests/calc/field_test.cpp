#include "field.h"

#include <gtest/gtest.h>

#include <cmath>

#include "biot_savart_quadrature.h"
#include "coil_fixtures.h"
#include "winding.h"

namespace tessavar {
namespace {

using testing::AgreesToDigits;
using testing::DefaultSystem;

CoilSystem ComputedDefaults() {
  CoilSystem s = DefaultSystem();
  ComputeWinding(s, skVoltage);
  return s;
}

// One loop at the centre of the model's LOW coil slot.
CoilSystem SingleLoop(long double am, long double bm, long double N) {
  CoilSystem s;
  s.am[LOW] = am;
  s.bm[LOW] = bm;
  s.N[LOW] = N;
  return s;
}

TEST(Field, DefaultSetAtTheCentre) {
  CoilSystem s = ComputedDefaults();
  const long double centre = BCoilZ(s, CENTER, 0, 0, 0, s.I);
  const long double lower = BCoilZ(s, LOW, 0, 0, 0 - s.zCoil(LOW), s.I);
  const long double upper = BCoilZ(s, HIGH, 0, 0, 0 - s.zCoil(HIGH), s.I);
  EXPECT_TRUE(AgreesToDigits(centre, 4.434015E-6L, 7)) << centre;
  EXPECT_TRUE(AgreesToDigits(lower, 5.119959E-7L, 7)) << lower;
  EXPECT_EQ(lower, upper);

  ComputeCentreField(s);
  EXPECT_TRUE(AgreesToDigits(s.B0, 5.458007E-6L, 7)) << s.B0;
  EXPECT_TRUE(AgreesToDigits(s.K0, 3.191718E-4L, 7)) << s.K0;
  EXPECT_EQ(s.B0, BSystemZ(s, 0, 0, 0, s.I));
  // At the centre the field lies along +Z.
  EXPECT_EQ(BSystemX(s, 0, 0, 0, s.I), 0);
  EXPECT_EQ(BSystemY(s, 0, 0, 0, s.I), 0);
  EXPECT_EQ(BSystemMod(s, 0, 0, 0, s.I), s.B0);
  EXPECT_EQ(FiSystem(s, 0, 0, 0), 0);
}

TEST(Field, DefaultSetOffTheAxis) {
  struct Case {
    long double x, y, z;
    long double bx, by, bz, modulus, angle;
  };
  const CoilSystem s = ComputedDefaults();
  for (const Case& c :
       {Case{0.1L, 0.2L, 0.3L, 2.257123E-7L, 5.495181E-7L, 4.139655E-6L, 4.182064E-6L, 8.166561L},
        Case{0.5L, 0, 0.1L, 7.534832E-6L, 0, 2.381238E-6L, 7.902151E-6L, 72.46187L}}) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ", " << c.z << ")");
    const FieldAtPoint f = FieldAt(s, c.x, c.y, c.z, s.I);
    EXPECT_TRUE(AgreesToDigits(f.b.x, c.bx, 7)) << f.b.x;
    if (c.by == 0) {
      EXPECT_EQ(f.b.y, 0);
    } else {
      EXPECT_TRUE(AgreesToDigits(f.b.y, c.by, 7)) << f.b.y;
    }
    EXPECT_TRUE(AgreesToDigits(f.b.z, c.bz, 7)) << f.b.z;
    EXPECT_TRUE(AgreesToDigits(f.modulus, c.modulus, 7)) << f.modulus;
    EXPECT_TRUE(AgreesToDigits(f.angle, c.angle, 7)) << f.angle;
    // The one-value functions give exactly what the joint evaluation gives.
    EXPECT_EQ(BSystemX(s, c.x, c.y, c.z, s.I), f.b.x);
    EXPECT_EQ(BSystemY(s, c.x, c.y, c.z, s.I), f.b.y);
    EXPECT_EQ(BSystemZ(s, c.x, c.y, c.z, s.I), f.b.z);
    EXPECT_EQ(BSystemMod(s, c.x, c.y, c.z, s.I), f.modulus);
    EXPECT_EQ(FiSystem(s, c.x, c.y, c.z), f.angle);
  }
}

TEST(Field, SingleLoopAtItsCentre) {
  const CoilSystem rectangle = SingleLoop(0.6L, 0.4L, 250);
  EXPECT_TRUE(AgreesToDigits(BCoilZ(rectangle, LOW, 0, 0, 0, 1.7L), 1.021573E-3L, 7));
  const CoilSystem square = SingleLoop(1, 1, 1);
  const long double b = BCoilZ(square, LOW, 0, 0, 0, 1);
  EXPECT_TRUE(AgreesToDigits(b, 1.131371E-6L, 7)) << b;
  EXPECT_NEAR(b, 8 * std::sqrt(2.0L) * 1E-7L, 1E-22L);
}

TEST(Field, SymmetryPlanesGiveExactZeros) {
  const CoilSystem s = ComputedDefaults();
  for (long double y : {-0.7L, 0.0L, 0.3L, 2.0L}) {
    for (long double z : {-1.5L, -0.2L, 0.0L, 0.4L}) {
      EXPECT_EQ(BSystemX(s, 0, y, z, s.I), 0) << y << " " << z;
      EXPECT_EQ(BSystemY(s, y, 0, z, s.I), 0) << y << " " << z;
    }
  }
  // In a coil's own plane the in-plane components vanish.
  for (long double x : {0.1L, 0.8L}) {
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
  EXPECT_EQ(backward.K0, forward.K0);
  EXPECT_EQ(FiSystem(backward, 0, 0, 0), 180);
  const FieldAtPoint f = FieldAt(forward, 0.1L, 0.2L, 0.3L, forward.I);
  const FieldAtPoint r = FieldAt(backward, 0.1L, 0.2L, 0.3L, backward.I);
  EXPECT_EQ(r.b.x, -f.b.x);
  EXPECT_EQ(r.b.y, -f.b.y);
  EXPECT_EQ(r.b.z, -f.b.z);
  EXPECT_EQ(r.modulus, f.modulus);
  EXPECT_NEAR(r.angle, 180 - f.angle, 1E-12L);
}

TEST(Field, NoCurrentGivesNoFieldAndNoDivision) {
  CoilSystem s = DefaultSystem();
  s.U = 0;
  ComputeWinding(s, skVoltage);
  ComputeCentreField(s);
  EXPECT_EQ(s.B0, 0);
  EXPECT_EQ(s.K0, 0);
  EXPECT_EQ(BSystemMod(s, 0.1L, 0.2L, 0.3L, s.I), 0);
  EXPECT_EQ(FiSystem(s, 0.1L, 0.2L, 0.3L), 360);
}

TEST(Field, AngleFollowsTheDirectionOfTheField) {
  struct Case {
    const char* name;
    Induction b;
    long double angle;
  };
  for (const Case& c : {
           Case{"along +Z", {0, 0, 2}, 0},
           Case{"along -Z", {0, 0, -2}, 180},
           Case{"no field", {0, 0, 0}, 360},
           Case{"negative zero is zero", {0, 0, -0.0L}, 360},
           Case{"perpendicular, both in-plane components", {1, 1, 0}, 90},
           Case{"perpendicular, along X only", {1, 0, 0}, 90},
           Case{"perpendicular, along -Y only", {0, -3, 0}, 90},
           Case{"45 degrees", {3, 4, 5}, std::atan(1.0L) * 180 / kPi},
           Case{"135 degrees", {3, 4, -5}, std::atan(-1.0L) * 180 / kPi + 180},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InductionAngle(c.b), c.angle);
  }
}

TEST(Field, ClosedFormAgreesWithNumericalIntegration) {
  struct Point {
    const char* where;
    long double x, y, z;
  };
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
    const Induction closed = CoilInduction(loop, LOW, p.x, p.y, p.z, I);
    const Induction numeric = quadrature.At(am, bm, N * I, p.x, p.y, p.z);
    const long double scale = InductionModulus(numeric);
    EXPECT_NEAR(closed.x, numeric.x, 1E-12L * scale);
    EXPECT_NEAR(closed.y, numeric.y, 1E-12L * scale);
    EXPECT_NEAR(closed.z, numeric.z, 1E-12L * scale);
  }
}

}  // namespace
}  // namespace tessavar
