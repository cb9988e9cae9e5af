// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Arithmetic faults beyond the first-fault table (first_fault_test.cpp): underflow is no fault,
// a fault leaves nothing behind for the next calculation, and the operations used alone report
// their own faults; the flags are clean afterwards. Built with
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

// Each test starts with clear flags, so that what it finds afterwards is the calculation's.
class ArithmeticFaults : public ::testing::Test {
 protected:
  void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

void ExpectCleanFlags() {
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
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
