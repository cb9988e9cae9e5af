// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/winding.h"

#include <gtest/gtest.h>

#include "coil_fixtures.h"
#include "unequal_coil_sets.h"

namespace tessavar {
namespace {

using testing::AgreesToDigits;
using testing::DefaultSystem;

TEST(ComputeWinding, DefaultSetGivesTheKnownWindingAndCircuit) {
  CoilSystem s = DefaultSystem();
  ComputeWinding(s, skVoltage);
  for (CoilIndex k : kCoils) {
    SCOPED_TRACE(CoilName(k));
    EXPECT_TRUE(AgreesToDigits(s.N[k], 229.1831L, 7)) << s.N[k];
    EXPECT_TRUE(AgreesToDigits(s.am[k], 1.00L, 15)) << s.am[k];
    EXPECT_TRUE(AgreesToDigits(s.bm[k], 1.00L, 15)) << s.bm[k];
    EXPECT_TRUE(AgreesToDigits(s.b1[k], 0.99L, 15)) << s.b1[k];
    EXPECT_TRUE(AgreesToDigits(s.j[k], 13063.84L, 7)) << s.j[k];
  }
  // Three equal coils in series: each contributes a third.
  EXPECT_TRUE(AgreesToDigits(s.R / 3, 19.49258L, 7)) << s.R;
  EXPECT_TRUE(AgreesToDigits(s.R, 58.47773L, 7)) << s.R;
  EXPECT_TRUE(AgreesToDigits(s.I, 0.01710053L, 7)) << s.I;
  EXPECT_TRUE(AgreesToDigits(s.P, 0.01710053L, 7)) << s.P;
  EXPECT_TRUE(AgreesToDigits(s.m, 18.792L, 5)) << s.m;
}

TEST(ComputeWinding, TurnsAreARealNumber) {
  // A wire as thick as the winding and the coil: N = 4 * Lambda / pi, less than one turn.
  CoilSystem s = DefaultSystem();
  testing::SetCoil(s, LOW, 1, 1.5L, 1.5L, 0.25L, 0.25L, -1);
  s.Lambda[LOW] = 0.5L;
  ComputeWinding(s, skVoltage);
  // 2 / 3.1415926 by bc -l at scale=30: 0.636619783227144092458073653471
  EXPECT_NEAR(s.N[LOW], 0.636619783227144092458073653471L, 1E-18L);
  EXPECT_TRUE(AgreesToDigits(s.N[LOW], 0.6366L, 4));
  EXPECT_EQ(s.b1[LOW], 1);
}

TEST(ComputeWinding, SignAndSizeOfTheSourcePassUnchanged) {
  const CoilSystem reference = [] {
    CoilSystem s = DefaultSystem();
    ComputeWinding(s, skVoltage);
    return s;
  }();

  CoilSystem off = DefaultSystem();
  off.U = 0;
  ComputeWinding(off, skVoltage);
  EXPECT_EQ(off.I, 0);
  EXPECT_EQ(off.P, 0);
  for (CoilIndex k : kCoils)
    EXPECT_EQ(off.j[k], 0);

  CoilSystem reversed = DefaultSystem();
  reversed.U = -1;
  ComputeWinding(reversed, skVoltage);
  EXPECT_EQ(reversed.I, -reference.I);
  EXPECT_EQ(reversed.P, reference.P);
  for (CoilIndex k : kCoils)
    EXPECT_EQ(reversed.j[k], -reference.j[k]);

  // A current source: U follows from I, and the power is I^2 R.
  CoilSystem current = DefaultSystem();
  current.U = 123;  // ignored and overwritten
  current.I = 2;
  ComputeWinding(current, skCurrent);
  EXPECT_EQ(current.I, 2);
  EXPECT_EQ(current.R, reference.R);
  // tests/calc/reference_values.py for the defaults fed with 2 A.
  EXPECT_PRED3(testing::RelativelyNear, current.U, 116.955451553174866547L, 1E-17L);
  EXPECT_PRED3(testing::RelativelyNear, current.P, 233.910903106349733094L, 1E-17L);
  for (CoilIndex k : kCoils)
    EXPECT_PRED3(testing::RelativelyNear, current.j[k], 1527887.47974514582190L, 1E-17L);
}

// Every coil computed from its own inputs: the coils differ in every input and none is square, so
// a value taken from another coil, or b2 confused with a2, changes a result. The expected values
// (mpmath, see unequal_coil_sets.h) carry the system's pi and pi^2 to 25 digits, so a constant
// other than 3.1415926 or 9.86960406437476 fails at the 8th digit.
class UnequalCoilWinding : public ::testing::TestWithParam<testing::UnequalCoilSet> {};

TEST_P(UnequalCoilWinding, EveryCoilFromItsOwnInputs) {
  const testing::UnequalCoilSet& set = GetParam();
  CoilSystem s = testing::ModelOf(set);
  ComputeWinding(s, set.kind);
  constexpr long double kRelative = 1E-15L;
  for (CoilIndex k : kCoils) {
    SCOPED_TRACE(CoilName(k));
    const testing::CoilWinding& e = set.winding[k + 1];
    EXPECT_PRED3(testing::RelativelyNear, s.b1[k], e.b1, kRelative);
    EXPECT_PRED3(testing::RelativelyNear, s.am[k], e.am, kRelative);
    EXPECT_PRED3(testing::RelativelyNear, s.bm[k], e.bm, kRelative);
    EXPECT_PRED3(testing::RelativelyNear, s.N[k], e.N, kRelative);
    EXPECT_PRED3(testing::RelativelyNear, s.j[k], e.j, kRelative);
  }
  EXPECT_PRED3(testing::RelativelyNear, s.R, set.R, kRelative);
  EXPECT_PRED3(testing::RelativelyNear, s.I, set.I, kRelative);
  EXPECT_PRED3(testing::RelativelyNear, s.U, set.U, kRelative);
  EXPECT_PRED3(testing::RelativelyNear, s.P, set.P, kRelative);
  EXPECT_PRED3(testing::RelativelyNear, s.m, set.m, kRelative);
}

INSTANTIATE_TEST_SUITE_P(Sets, UnequalCoilWinding, ::testing::ValuesIn(testing::kUnequalCoilSets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessavar
