#include "winding.h"

#include <gtest/gtest.h>

#include "coil_fixtures.h"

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
  EXPECT_NEAR(s.N[LOW], 4 * 0.5L / kPi, 1E-18L);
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
  EXPECT_EQ(current.U, 2 * reference.R);
  EXPECT_EQ(current.P, 4 * reference.R);
  for (CoilIndex k : kCoils) {
    EXPECT_NEAR(current.j[k] / (reference.j[k] * 2 / reference.I), 1, 1E-17L);
  }
}

}  // namespace
}  // namespace tessavar
