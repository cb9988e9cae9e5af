// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Arithmetic faults: the step that faults is blamed with the right message, the values of
// earlier steps stay, later ones are untouched, and the flags are clean afterwards. Built with
// the program's own optimisation flags, so these also prove the checks are not scheduled away.
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>

#include "calc/calculation.h"
#include "calc/field.h"
#include "calc/winding.h"
#include "coil_fixtures.h"

namespace tessavar {
namespace {

using testing::DefaultSystem;
using Outcome = CalculationResult::Outcome;

constexpr long double kUntouched = -7;

// Marks every derived value so that a test can see which steps wrote theirs.
CoilSystem MarkedDefaults() {
  CoilSystem s = DefaultSystem();
  for (CoilArray* a : {&s.N, &s.am, &s.bm, &s.j})
    a->values.fill(kUntouched);
  s.R = s.I = s.P = s.B0 = s.K0 = s.m = kUntouched;
  return s;
}

// Each test starts with clear flags, so that what it finds afterwards is the calculation's.
class ArithmeticFaults : public ::testing::Test {
 protected:
  void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

void ExpectCleanFlags() {
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST_F(ArithmeticFaults, DivisionByZeroInTheResistance) {
  // D^4 underflows to 0 in the resistance of LOW; the turns of every coil were found first.
  CoilSystem s = MarkedDefaults();
  s.D[LOW] = 1E-1300L;
  const CalculationResult r = Calculate(s, skVoltage);
  EXPECT_EQ(r.outcome, Outcome::kArithmeticFault);
  EXPECT_EQ(r.fault, ArithmeticFault::kDivisionByZero);
  EXPECT_EQ(r.message, "Floating point division by zero");
  EXPECT_EQ(r.produced, 0);
  for (CoilIndex k : kCoils)
    EXPECT_NE(s.N[k], kUntouched);
  EXPECT_GT(s.N[LOW], 1E2500L);
  EXPECT_EQ(s.R, kUntouched);
  EXPECT_EQ(s.am[LOW], kUntouched);
  EXPECT_EQ(s.I, kUntouched);
  ExpectCleanFlags();
}

TEST_F(ArithmeticFaults, OverflowInThePower) {
  // A vanishing resistivity makes the current about 1E3990 A: its square overflows.
  CoilSystem s = MarkedDefaults();
  for (CoilIndex k : kCoils)
    s.Roe[k] = 1E-4000L;
  const CalculationResult r = Calculate(s, skVoltage);
  EXPECT_EQ(r.outcome, Outcome::kArithmeticFault);
  EXPECT_EQ(r.fault, ArithmeticFault::kOverflow);
  EXPECT_EQ(r.message, "Floating point overflow");
  EXPECT_EQ(r.produced, 0);
  EXPECT_GT(s.I, 1E3989L);
  for (CoilIndex k : kCoils)
    EXPECT_GT(s.j[k], 1E3993L);
  EXPECT_EQ(s.P, kUntouched);
  EXPECT_EQ(s.m, kUntouched);
  ExpectCleanFlags();
}

TEST_F(ArithmeticFaults, InvalidOperationInTheCurrent) {
  // Large coils of a vanishing resistivity: R underflows to exactly 0, and U = 0 gives 0 / 0.
  CoilSystem s = MarkedDefaults();
  for (CoilIndex k : kCoils) {
    testing::SetCoil(s, k, 1E6L, 3E6L, 3E6L, 1E6L, 1E6L, static_cast<int>(k) * 2E6L);
    s.Roe[k] = 4E-4951L;
  }
  s.U = 0;
  const CalculationResult r = Calculate(s, skVoltage);
  EXPECT_EQ(r.outcome, Outcome::kArithmeticFault);
  EXPECT_EQ(r.fault, ArithmeticFault::kInvalidOperation);
  EXPECT_EQ(r.message, "Invalid floating point operation");
  EXPECT_EQ(r.produced, 0);
  EXPECT_EQ(s.R, 0);
  for (CoilIndex k : kCoils)
    EXPECT_EQ(s.b1[k], 1E6L);
  EXPECT_EQ(s.I, kUntouched);
  ExpectCleanFlags();
}

TEST_F(ArithmeticFaults, FieldPointOnASideOfALoopInItsPlane) {
  // (am/2, 0, 0) lies on the side x = +ah of the central loop: 0 / 0 in its X term. Every row
  // before the field at the point is produced.
  CoilSystem s = DefaultSystem();
  s.x = 0.5L;
  const CalculationResult r = Calculate(s, skVoltage);
  EXPECT_EQ(r.outcome, Outcome::kArithmeticFault);
  EXPECT_EQ(r.fault, ArithmeticFault::kInvalidOperation);
  EXPECT_EQ(r.produced, kRowBx);
  EXPECT_EQ(r.rows[kRowB0].value, s.B0);
  ExpectCleanFlags();
}

TEST_F(ArithmeticFaults, OverflowOfTheModulusAtTheFieldPoint) {
  // Wire of 1E-100 m gives 1E198 turns and K0 near 3E190 T/A; with a vanishing resistivity a
  // current near 1E2300 A has a finite power, and a finite B0 of about 5E2490 T whose square
  // overflows in the modulus.
  CoilSystem s = DefaultSystem();
  for (CoilIndex k : kCoils) {
    s.D[k] = 1E-100L;
    s.Roe[k] = 1.67E-406L;
  }
  s.U = 1E2292L;
  const CalculationResult r = Calculate(s, skVoltage);
  EXPECT_EQ(r.outcome, Outcome::kArithmeticFault);
  EXPECT_EQ(r.fault, ArithmeticFault::kOverflow);
  EXPECT_EQ(r.produced, kRowBx);
  ExpectCleanFlags();
}

TEST_F(ArithmeticFaults, UnderflowIsNotAFault) {
  CoilSystem s = DefaultSystem();
  s.U = 1E-4940L;  // a denormal current, and a field that underflows to 0
  const CalculationResult r = Calculate(s, skVoltage);
  EXPECT_EQ(r.outcome, Outcome::kComputed);
  EXPECT_EQ(r.produced, kResultRowCount);
  ExpectCleanFlags();
}

TEST_F(ArithmeticFaults, TheNextCalculationAfterAFaultIsNormal) {
  CoilSystem reference = DefaultSystem();
  const CalculationResult expected = Calculate(reference, skVoltage);
  ASSERT_EQ(expected.outcome, Outcome::kComputed);

  CoilSystem s = DefaultSystem();
  s.D[LOW] = 1E-1300L;
  EXPECT_EQ(Calculate(s, skVoltage).fault, ArithmeticFault::kDivisionByZero);
  for (CoilIndex k : kCoils)
    s.Roe[k] = 1E-4000L;
  s.D[LOW] = 0.001L;
  EXPECT_EQ(Calculate(s, skVoltage).fault, ArithmeticFault::kOverflow);
  s = DefaultSystem();
  const CalculationResult again = Calculate(s, skVoltage);
  ASSERT_EQ(again.outcome, Outcome::kComputed);
  for (int row = 0; row < kResultRowCount; ++row) {
    EXPECT_EQ(again.rows[row].value, expected.rows[row].value) << row;
    EXPECT_EQ(again.rows[row].negligible, expected.rows[row].negligible) << row;
  }
}

TEST_F(ArithmeticFaults, OperationsUsedAloneReportTheirOwnFaults) {
  CoilSystem s = DefaultSystem();
  s.D[CENTER] = 1E-1300L;
  try {
    ComputeWinding(s, skVoltage);
    ADD_FAILURE() << "no fault raised";
  } catch (const ArithmeticFaultError& e) {
    EXPECT_EQ(e.fault(), ArithmeticFault::kDivisionByZero);
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  ExpectCleanFlags();

  CoilSystem huge = DefaultSystem();
  ComputeWinding(huge, skVoltage);
  huge.N[CENTER] = 1E4930L;
  huge.I = 1E10L;
  EXPECT_THROW(ComputeCentreField(huge), ArithmeticFaultError);
  ExpectCleanFlags();
}

}  // namespace
}  // namespace tessavar
