// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/merritt.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "calc/fp_faults.h"

namespace tessavar {
namespace {

// Pins the outer length and the offset derived from the CENTER coil's two lengths, along with
// their overflow behaviour. Centre fills only the a1 and a2 of CENTER. For 1 and 2 the table
// expects 2 + 0.95 * (2 - 1) = 2.95 and 0.4106 * 1.5 = 0.6159.
CoilSystem Centre(long double a1, long double a2) {
  CoilSystem s;
  s.a1[CENTER] = a1;
  s.a2[CENTER] = a2;
  return s;
}

TEST(Merritt, OuterLengthAndOffsets) {
  struct Case {
    long double a1, a2, a2out, offset;
  };
  for (const Case& c : {Case{0.99L, 1.01L, 1.029L, 0.4106L}, Case{1, 2, 2.95L, 0.6159L},
                        Case{0.123456789L, 0.2L, 0.27271605045L, 0.0664056787817L},
                        Case{0.3L, 0.2L, 0.105L, 0.10265L}}) {
    SCOPED_TRACE(static_cast<double>(c.a1));
    const CoilSystem s = Centre(c.a1, c.a2);
    EXPECT_NEAR(MerrittOuterLength(s), c.a2out, 1E-15L);
    EXPECT_NEAR(MerrittOffset(s, HIGH), c.offset, 1E-15L);
    EXPECT_EQ(MerrittOffset(s, LOW), -MerrittOffset(s, HIGH));
  }
}

TEST(Merritt, OverflowIsAFault) {
  std::feclearexcept(FE_ALL_EXCEPT);
  // Opposite signs overflow the difference a2 - a1, while equal signs below overflow the sum;
  // neither throw may leave a flag raised.
  const CoilSystem s = Centre(-1E4932L, 1E4932L);
  EXPECT_THROW(MerrittOuterLength(s), ArithmeticFaultError);
  const CoilSystem t = Centre(1E4932L, 1E4932L);
  EXPECT_THROW(MerrittOffset(t, HIGH), ArithmeticFaultError);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

}  // namespace
}  // namespace tessavar
