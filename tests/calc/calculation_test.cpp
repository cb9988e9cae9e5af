// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/calculation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/field.h"
#include "coil_fixtures.h"
#include "threshold_points.h"
#include "unequal_coil_sets.h"

namespace tessavar {
namespace {

using testing::AgreesToDigits;
using testing::DefaultSystem;
using Outcome = CalculationResult::Outcome;

TEST(Calculate, DefaultSetGivesEveryRowInDisplayOrder) {
  CoilSystem s = DefaultSystem();
  const CalculationResult r = Calculate(s, skVoltage);
  ASSERT_EQ(r.outcome, Outcome::kComputed);
  // ASSERT stops the test here, so a short result is not compared row by row below.
  ASSERT_EQ(r.produced, kResultRowCount);
  struct Row {
    ResultRow row;
    long double value;
    int digits;
  };
  // At 1 V the current 1 / 58.47773 = 0.01710053 A and the power have the same number. J spreads
  // the ampere-turns over the whole winding section: 229.1831 x 0.01710053 / 300 mm2 = 0.01306384.
  // K0 is B0 divided by the current.
  for (const Row& e : {
           Row{kRowB1Low, 0.99L, 15},
           Row{kRowB1Center, 0.99L, 15},
           Row{kRowB1High, 0.99L, 15},
           Row{kRowNLow, 229.1831L, 7},
           Row{kRowNCenter, 229.1831L, 7},
           Row{kRowNHigh, 229.1831L, 7},
           Row{kRowR, 58.47773L, 7},
           Row{kRowSource, 0.01710053L, 7},
           Row{kRowJLow, 0.01306384L, 7},
           Row{kRowJCenter, 0.01306384L, 7},
           Row{kRowJHigh, 0.01306384L, 7},
           Row{kRowP, 0.01710053L, 7},
           Row{kRowB0, 5.458007E-6L, 7},
           Row{kRowK0, 3.191718E-4L, 7},
           Row{kRowBz, 5.458007E-6L, 7},
           Row{kRowModulus, 5.458007E-6L, 7},
           Row{kRowMass, 18.792L, 5},
       }) {
    // The tolerance is half a unit of the last digit given: for 58.47773 with 7 digits it is 5E-6.
    EXPECT_TRUE(AgreesToDigits(r.rows[e.row].value, e.value, e.digits))
        << "row " << e.row << ": " << r.rows[e.row].value;
    EXPECT_FALSE(r.rows[e.row].negligible) << "row " << e.row;
  }
  // On the axis the in-plane components are exactly 0 and the angle is 0.
  for (ResultRow row : {kRowBx, kRowBy, kRowAngle}) {
    EXPECT_EQ(r.rows[row].value, 0) << row;
    EXPECT_TRUE(r.rows[row].negligible) << row;
  }
}

TEST(Calculate, InvalidInputProducesNothing) {
  CoilSystem s = DefaultSystem();
  // The upper limit of Lambda is exclusive, so 1 itself is refused. Only HIGH is wrong; LOW is
  // still valid input.
  s.Lambda[HIGH] = 1;
  const CalculationResult r = Calculate(s, skVoltage);
  EXPECT_EQ(r.outcome, Outcome::kInvalidInput);
  EXPECT_EQ(r.message, "Введите Lambda[HIGH] < 1");
  EXPECT_EQ(r.produced, 0);
  // Calculate writes the turns into the caller's system, so a partial run would leave about 229
  // here.
  EXPECT_EQ(s.N[LOW], 0);  // nothing was computed
}

TEST(Calculate, NoCurrentShowsAZeroFieldAt360Degrees) {
  CoilSystem s = DefaultSystem();
  s.U = 0;
  const CalculationResult r = Calculate(s, skVoltage);
  ASSERT_EQ(r.outcome, Outcome::kComputed);
  // K0 is expected to be 0 although field and current are both 0; a plain quotient would be NaN
  // and fail the comparison.
  for (ResultRow row : {kRowSource, kRowJLow, kRowP, kRowB0, kRowK0, kRowModulus}) {
    EXPECT_EQ(r.rows[row].value, 0) << row;
  }
  for (ResultRow row : {kRowBx, kRowBy, kRowBz})
    EXPECT_TRUE(r.rows[row].negligible) << row;
  // 360 lies outside the 0 to 180 degrees an angle to the axis can take, so it marks a missing
  // direction and must not count as negligible.
  EXPECT_EQ(r.rows[kRowAngle].value, 360);
  EXPECT_FALSE(r.rows[kRowAngle].negligible);
}

TEST(Calculate, CurrentSourceShowsTheVoltage) {
  CoilSystem s = DefaultSystem();
  // With a current source U is an output: the 99 must not reach the result, which is 2 A x
  // 58.47773 ohm = 116.9555 V.
  s.U = 99;
  s.I = 2;
  const CalculationResult r = Calculate(s, skCurrent);
  ASSERT_EQ(r.outcome, Outcome::kComputed);
  // tests/calc/reference_values.py for the defaults fed with 2 A.
  EXPECT_PRED3(testing::RelativelyNear, r.rows[kRowSource].value, 116.955451553174866547L, 1E-17L);
  EXPECT_PRED3(testing::RelativelyNear, r.rows[kRowP].value, 233.910903106349733094L, 1E-17L);
  // K0 is field per ampere, so it equals the value for the 1 V feed; 5E-11 is half a unit of its
  // seventh digit.
  EXPECT_NEAR(r.rows[kRowK0].value, 3.191718E-4L, 5E-11L);
}

// The component rule at its exact limit: the ratios below are exact in extended arithmetic
// (1E-6 scaled by powers of two, and its neighbours one unit in the last place away).
TEST(ZeroRules, ComponentAgainstTheModulus) {
  struct Case {
    const char* name;
    long double component, modulus;
    bool negligible;
  };
  const long double justAbove = std::nextafter(1E-6L, 1.0L);
  const long double justBelow = std::nextafter(1E-6L, 0.0L);
  // The limit is inclusive and applies to the size of the ratio, whatever the sign. A modulus of 0
  // makes every component negligible, even a nonzero one, where a ratio would have no finite
  // value.
  for (const Case& c : {
           Case{"no field at all", 0, 0, true},
           Case{"a component where the modulus underflowed", 1E-2470L, 0, true},
           Case{"ratio exactly 1E-6", 1E-6L, 1, true},
           Case{"ratio exactly 1E-6, negative", -1E-6L, 1, true},
           Case{"ratio exactly 1E-6 of a modulus of 4", 4E-6L, 4, true},
           Case{"ratio exactly 1E-6 of a modulus of 2^-20", std::ldexp(1E-6L, -20),
                std::ldexp(1.0L, -20), true},
           Case{"one step below 1E-6", justBelow, 1, true},
           Case{"one step above 1E-6", justAbove, 1, false},
           Case{"one step above 1E-6, negative", -justAbove, 1, false},
           Case{"one step above 1E-6 of a modulus of 8", 8 * justAbove, 8, false},
           Case{"twice the limit", 2E-6L, 1, false},
           Case{"the whole field", -5, 5, false},
           Case{"a zero component of a field", 0, 3, true},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NegligibleComponent(c.component, c.modulus), c.negligible);
  }
}

TEST(ZeroRules, AngleToTheAxis) {
  struct Case {
    const char* name;
    long double angle;
    bool negligible;
  };
  const long double justAbove = std::nextafter(1E-4L, 1.0L);
  // This limit is absolute, in degrees, and also inclusive on both signs.
  for (const Case& c : {
           Case{"zero", 0, true},
           Case{"exactly 1E-4", 1E-4L, true},
           Case{"exactly -1E-4", -1E-4L, true},
           Case{"one step below 1E-4", std::nextafter(1E-4L, 0.0L), true},
           Case{"one step above 1E-4", justAbove, false},
           Case{"one step beyond -1E-4", -justAbove, false},
           Case{"twice the limit", 2E-4L, false},
           Case{"perpendicular", 90, false},
           Case{"no field", 360, false},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NegligibleAngle(c.angle), c.negligible);
  }
}

// Just below and just above each limit at a real field point, from the integrated field.
TEST(Calculate, ZeroRulesAtTheirThresholds) {
  CoilSystem s = DefaultSystem();
  ASSERT_EQ(Calculate(s, skVoltage).outcome, Outcome::kComputed);
  // The point must lie off the plane z = 0: the three equal coils are mirror images about it, so
  // Bx vanishes there at every x and no threshold could be crossed.
  const long double z = 0.3L;
  const testing::ThresholdPoints component = testing::ComponentRatioThreshold(s, z);
  // The two limits fall at different x. With y = 0 a ratio of 1E-6 is an angle of about 5.7E-5
  // degrees, still below 1E-4; the angle limit needs a ratio of about 1.75E-6.
  const testing::ThresholdPoints angle = testing::AngleThreshold(s, z);
  s.z = z;
  s.x = component.at;
  EXPECT_TRUE(Calculate(s, skVoltage).rows[kRowBx].negligible);
  s.x = component.above;
  const CalculationResult above = Calculate(s, skVoltage);
  EXPECT_FALSE(above.rows[kRowBx].negligible);
  // Past the limit the row must also carry a real value, not just lose its flag.
  EXPECT_NE(above.rows[kRowBx].value, 0);

  s.x = angle.at;
  EXPECT_TRUE(Calculate(s, skVoltage).rows[kRowAngle].negligible);
  s.x = angle.above;
  EXPECT_FALSE(Calculate(s, skVoltage).rows[kRowAngle].negligible);
}

}  // namespace
}  // namespace tessavar
