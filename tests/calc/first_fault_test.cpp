// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The first fault in time ends the calculation, at the row the written order reaches it: a table
// of inputs that drive each step into a fault, with the expected message and count of rows, and
// a sweep of extreme inputs against an evaluation that follows the written formulas and tests the
// flags after every operation (written_order_evaluator.h).
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <random>
#include <string>

#include "calc/calculation.h"
#include "calc/detail/checked_real.h"
#include "calc/detail/field_steps.h"
#include "calc/field.h"
#include "coil_fixtures.h"
#include "written_order_evaluator.h"

namespace tessavar {
namespace {

using testing::DefaultSystem;
using testing::WrittenOrderEvaluator;
using Outcome = CalculationResult::Outcome;

constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kDivision = "Floating point division by zero";
constexpr const char* kOverflow = "Floating point overflow";

// LOW wide around CENTER, HIGH small inside its hole: no pair intersects however high the coils.
void NestCoils(CoilSystem& s) {
  s.a1[LOW] = 2, s.a2[LOW] = 2.2L, s.b2[LOW] = 2;
  s.a1[HIGH] = 0.5L, s.a2[HIGH] = 0.6L, s.b2[HIGH] = 0.6L;
}

// LOW far wider than the others, of thick wire, little copper and a resistivity so small that
// its turns and resistance stay finite: a1 + a2 of its mean turn overflows, nothing before it.
void HugeLowCoil(CoilSystem& s) {
  s.a1[LOW] = 6E4931L, s.a2[LOW] = 7E4931L, s.b2[LOW] = 2E4931L, s.D[LOW] = 0.03L;
  s.Lambda[LOW] = 0.01L, s.Roe[LOW] = 1E-4936L;
}

constexpr long double kUntouched = -7;

struct FaultCase {
  const char* name;
  std::function<void(CoilSystem&)> change;  // applied to the default set
  const char* message;
  int rows;
  // What the model holds afterwards, where a row checks it: every derived value starts as
  // kUntouched, so the values stored before the fault differ from it and those after keep it.
  std::function<void(const CoilSystem&)> stored = {};
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

// Expected message and rows: the three examples were found by an independent differential run
// over 700,000 cases, which reported them; every row, the examples included, is what
// WrittenOrderEvaluator gives, and the test checks that it still does.
const FaultCase kCases[] = {
    {"TwoFaultsInBxTheInvalidOneFirst",
     [](CoilSystem& s) {
       s.a1[HIGH] = 0.5L, s.a2[HIGH] = 0.6L, s.b2[HIGH] = 0.6L;
       s.zCoil(HIGH) = 1E-4000L;
       s.x = 0.5L, s.y = 0.275L;
     },
     kInvalid, 14},
    {"InvalidInBxBeforeAnOverflowOfTheSameCommand",
     [](CoilSystem& s) {
       NestCoils(s);
       s.H[CENTER] = 9E3637L, s.Roe[CENTER] = 5E-3649L, s.U = 9E1289L;
       s.x = -0.5L, s.y = -0.4999999999999999999L;
     },
     kInvalid, 14},
    {"OverflowOfAnXTermAtTheCentreAfterK0",
     [](CoilSystem& s) {
       const long double a1[] = {0.001L, 0.0006L, 0.002L}, a2[] = {0.0012L, 0.0009L, 0.0023L};
       const long double D[] = {3E-05L, 6E-05L, 6E-05L};
       for (CoilIndex k : kCoils)
         s.a1[k] = a1[k + 1], s.a2[k] = a2[k + 1], s.D[k] = D[k + 1];
       s.b2[CENTER] = 1, s.b2[HIGH] = 2;
       s.H[LOW] = 6E4906L, s.zCoil(LOW) = -0.02L, s.Roe[LOW] = 1E-4921L, s.U = 3E30L;
     },
     kOverflow, 14},
    // The winding and circuit quantities: nothing is shown yet.
    {"OverflowOfTheTurns", [](CoilSystem& s) { NestCoils(s), s.H[CENTER] = 1E4932L; }, kOverflow,
     0},
    // D^4 underflows to 0 in the resistance of HIGH; the turns of every coil were found first.
    {"DivisionByZeroInTheResistance", [](CoilSystem& s) { s.D[HIGH] = 1E-1300L; }, kDivision, 0,
     [](const CoilSystem& s) {
       for (CoilIndex k : kCoils)
         EXPECT_NE(s.N[k], kUntouched);
       EXPECT_GT(s.N[HIGH], 1E2500L);
       EXPECT_EQ(s.R, kUntouched);
       EXPECT_EQ(s.am[LOW], kUntouched);
       EXPECT_EQ(s.I, kUntouched);
     }},
    {"InvalidCurrentOfNoVoltageOverNoResistance",
     [](CoilSystem& s) {
       for (CoilIndex k : kCoils) {
         testing::SetCoil(s, k, 1E6L, 3E6L, 3E6L, 1E6L, 1E6L, static_cast<int>(k) * 2E6L);
         s.Roe[k] = 4E-4951L;
       }
       s.U = 0;
     },
     kInvalid, 0,
     [](const CoilSystem& s) {
       EXPECT_EQ(s.R, 0);
       for (CoilIndex k : kCoils)
         EXPECT_EQ(s.b1[k], 1E6L);
       EXPECT_EQ(s.I, kUntouched);
     }},
    // A vanishing resistivity makes the current about 1E3990 A: its square overflows.
    {"OverflowOfThePower",
     [](CoilSystem& s) {
       for (CoilIndex k : kCoils)
         s.Roe[k] = 1E-4000L;
     },
     kOverflow, 0,
     [](const CoilSystem& s) {
       EXPECT_GT(s.I, 1E3989L);
       for (CoilIndex k : kCoils)
         EXPECT_GT(s.j[k], 1E3993L);
       EXPECT_EQ(s.P, kUntouched);
       EXPECT_EQ(s.m, kUntouched);
     }},
    {"OverflowOfTheMeanTurn", [](CoilSystem& s) { HugeLowCoil(s); }, kOverflow, 0},
    {"OverflowOfTheMass",
     [](CoilSystem& s) { NestCoils(s), s.H[LOW] = 1E10L, s.Ro[LOW] = 1E4930L; }, kOverflow, 0},
    // The centre field: B0 and K0 come before the first row.
    {"OverflowOfTheCentreField",
     [](CoilSystem& s) {
       NestCoils(s);
       s.H[CENTER] = 1E4000L, s.Roe[CENTER] = 1E-4000L, s.U = 1E945L;
     },
     kOverflow, 0},
    // Each component, at the row of the X component.
    // (am/2, 0, 0) lies on the side x = +ah of the central loop: 0 / 0 in its X term, after the
    // centre field was stored.
    {"InvalidBxOnASideOfTheCentralLoop", [](CoilSystem& s) { s.x = 0.5L; }, kInvalid, 14,
     [](const CoilSystem& s) {
       EXPECT_NE(s.B0, kUntouched);
       EXPECT_NE(s.K0, kUntouched);
     }},
    {"InvalidByOnASideOfTheCentralLoop", [](CoilSystem& s) { s.y = -0.5L; }, kInvalid, 14},
    {"OverflowOfBzNearASideOfTheCentralLoop",
     [](CoilSystem& s) {
       NestCoils(s);
       s.H[CENTER] = 1E4000L, s.Roe[CENTER] = 1E-4000L, s.U = 1E930L;
       s.x = 0.5L - 1E-8L;
     },
     kOverflow, 14},
    // The modulus: finite components whose squares overflow.
    {"OverflowOfTheModulus",
     [](CoilSystem& s) {
       for (CoilIndex k : kCoils)
         s.D[k] = 1E-100L, s.Roe[k] = 1.67E-406L;
       s.U = 1E2292L;
     },
     kOverflow, 14},
};

class FirstFault : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

TEST_P(FirstFault, MessageAndRowsAsTheWrittenOrderGives) {
  CoilSystem s = DefaultSystem();
  GetParam().change(s);
  const testing::WrittenOrderResult reference = WrittenOrderEvaluator::Run(s);
  EXPECT_EQ(reference.fault, GetParam().message) << "the reference evaluation disagrees";
  EXPECT_EQ(static_cast<int>(reference.rows.size()), GetParam().rows);

  for (CoilArray* a : {&s.N, &s.am, &s.bm, &s.j})
    a->values.fill(kUntouched);
  s.R = s.I = s.P = s.B0 = s.K0 = s.m = kUntouched;
  const CalculationResult r = Calculate(s, skVoltage);
  ASSERT_EQ(r.outcome, Outcome::kArithmeticFault);
  EXPECT_EQ(r.message, GetParam().message);
  EXPECT_EQ(FaultMessage(r.fault), GetParam().message);
  EXPECT_EQ(r.produced, GetParam().rows);
  for (int row = 0; row < r.produced && row < static_cast<int>(reference.rows.size()); ++row)
    EXPECT_EQ(r.rows[row].value, reference.rows[row]) << "row " << row;
  if (GetParam().stored)
    GetParam().stored(s);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstFault, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The values the centre field wrote stay when the fault comes only at the field point.
TEST(FirstFaultModel, TheCentreFieldIsStoredWhenAnXTermAtTheCentreOverflows) {
  CoilSystem s = DefaultSystem();
  kCases[2].change(s);
  s.B0 = s.K0 = -7;
  const testing::WrittenOrderResult reference = WrittenOrderEvaluator::Run(s);
  ASSERT_EQ(reference.rows.size(), 14u);
  Calculate(s, skVoltage);
  EXPECT_EQ(s.B0, reference.rows[kRowB0]);
  EXPECT_EQ(s.K0, reference.rows[kRowK0]);
  EXPECT_NE(s.B0, -7);
}

// A value whose formula faults is not stored; those before it are.
TEST(FirstFaultModel, TheMeanTurnThatOverflowsIsNotStored) {
  CoilSystem s = DefaultSystem();
  HugeLowCoil(s);
  s.am[LOW] = s.bm[LOW] = s.R = -7;
  EXPECT_EQ(Calculate(s, skVoltage).fault, ArithmeticFault::kOverflow);
  EXPECT_EQ(s.am[LOW], -7);
  EXPECT_EQ(s.bm[LOW], -7);
  EXPECT_GT(s.R, 0);  // step 2 came before
}

// The angle divides Bxy by Bz: with a tiny Bz the quotient overflows, and nothing before it does.
TEST(FirstFaultSteps, TheAngleOverflowsInItsQuotient) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const Vector3Of<CheckedReal> b{1E1000L, 0, 1E-4000L};
  try {
    InductionAngleOf(b);
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFaultError& e) {
    EXPECT_EQ(e.fault(), ArithmeticFault::kOverflow);
  }
  const Vector3Of<CheckedReal> perpendicular{1E3000L, 0, 0};  // no quotient: 90 degrees
  EXPECT_EQ(static_cast<long double>(InductionAngleOf(perpendicular)), 90);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

// Extreme inputs of every kind, from a fixed seed: Calculate must agree with the written order on
// the outcome, the message, the number of rows and every row's value.
TEST(FirstFaultSweep, AgreesWithTheWrittenOrderOnExtremeInputs) {
  std::mt19937_64 random(20240613);
  const long double magnitudes[] = {1E-4950L, 1E-4000L, 1E-2470L, 1E-1300L, 1E-100L, 1E-8L,
                                    1E8L,     1E930L,   1E2292L,  1E3637L,  1E4000L, 1E4906L};
  const long double points[] = {0, 0.5L, -0.5L, 0.275L, 0.4999999999999999999L, 0.1L};
  int faults = 0, computed = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    CoilSystem s = DefaultSystem();
    if (random() % 2)
      NestCoils(s);
    for (int change = 0; change < 3; ++change) {
      const CoilIndex k = kCoils[random() % 3];
      const long double v = magnitudes[random() % std::size(magnitudes)];
      switch (random() % 7) {
        case 0:
          s.H[k] = v;
          break;
        case 1:
          s.D[k] = v;
          break;
        case 2:
          s.Roe[k] = v;
          break;
        case 3:
          s.Ro[k] = v;
          break;
        case 4:
          s.U = random() % 2 ? v : -v;
          break;
        case 5:
          s.zCoil(k) = v;
          break;
        default:
          s.U = 0;
          break;
      }
    }
    s.x = points[random() % std::size(points)] * (random() % 2 ? 1 : -1);
    s.y = points[random() % std::size(points)] * (random() % 2 ? 1 : -1);
    CoilSystem model = s;
    const CalculationResult r = Calculate(model, skVoltage);
    if (r.outcome == Outcome::kInvalidInput)
      continue;
    const testing::WrittenOrderResult reference = WrittenOrderEvaluator::Run(s);
    SCOPED_TRACE("trial " + std::to_string(trial));
    EXPECT_EQ(std::string(r.message), reference.fault);
    ASSERT_EQ(r.produced, static_cast<int>(reference.rows.size()));
    for (int row = 0; row < r.produced; ++row)
      ASSERT_EQ(r.rows[row].value, reference.rows[row]) << "row " << row;
    (r.outcome == Outcome::kArithmeticFault ? faults : computed)++;
  }
  // The sweep must reach both outcomes, or it compares nothing worth comparing.
  EXPECT_GT(faults, 200);
  EXPECT_GT(computed, 100);
}

}  // namespace
}  // namespace tessavar
