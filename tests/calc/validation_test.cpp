// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/validation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "coil_fixtures.h"

namespace tessavar {
namespace {

using testing::DefaultSystem;
using testing::SetCoil;

// Checks which coil sets ValidateCoilSystem accepts, which message it returns for the others, and
// when it fills in b1. Most tests are tables of RuleCase rows: ExpectCases applies one change to a
// fresh default system, validates it and compares the result with the row's message. Together the
// tables fix a precedence as well as the limits: the rules of single coils come before those of
// pairs, and only the first failure is returned. Rows that expect nullptr mark the accepted side
// of a limit.
struct RuleCase {
  const char* name;
  std::function<void(CoilSystem&)> change;
  const char* message;  // nullptr: every rule passes
};

// Rows are independent, since each starts from its own default system, and the trace puts the
// row's name into a failure report.
void ExpectCases(const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    CoilSystem s = DefaultSystem();
    c.change(s);
    const auto failure = ValidateCoilSystem(s);
    if (c.message == nullptr) {
      EXPECT_FALSE(failure.has_value()) << *failure;
    } else {
      // ASSERT leaves this function at once, so an empty optional is not dereferenced below; the
      // remaining rows of the table are then skipped.
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(*failure, c.message);
    }
  }
}

// The tables rely on this: if the defaults failed by themselves, a row's message could not be put
// down to its change.
TEST(ValidateCoilSystem, DefaultsPass) {
  CoilSystem s = DefaultSystem();
  EXPECT_FALSE(ValidateCoilSystem(s).has_value());
}

// Most limits are exclusive, but D may equal both of its limits: with a1 = 1, a2 = 1.5 and H =
// 0.25, half the winding is 0.25 and D = 0.25 passes. The default half winding is (1.01 - 0.99) /
// 2 = 0.01, so 0.0101 is just too thick.
TEST(ValidateCoilSystem, EachCoilRuleAtItsBoundary) {
  ExpectCases({
      {"a1 = 0", [](CoilSystem& s) { s.a1[LOW] = 0; }, "Введите a1[LOW] > 0"},
      {"a1 < 0", [](CoilSystem& s) { s.a1[CENTER] = -1; }, "Введите a1[CENTER] > 0"},
      {"a1 just above 0", [](CoilSystem& s) { s.a1[LOW] = 1E-4000L; }, nullptr},
      {"a2 = a1", [](CoilSystem& s) { s.a2[HIGH] = s.a1[HIGH]; }, "Введите a2[HIGH] > a1[HIGH]"},
      {"b1 exactly 0", [](CoilSystem& s) { SetCoil(s, LOW, 1, 1.5L, 0.5L, 0.03L, 0.001L, -1); },
       "Введите b2[LOW] > a2[LOW] - a1[LOW]"},
      {"H = 0", [](CoilSystem& s) { s.H[CENTER] = 0; }, "Введите H[CENTER] > 0"},
      {"D = 0", [](CoilSystem& s) { s.D[HIGH] = 0; }, "Введите D[HIGH] > 0"},
      {"D above half the winding", [](CoilSystem& s) { s.D[LOW] = 0.0101L; },
       "Введите D[LOW] < (a2[LOW] - a1[LOW])/2"},
      {"D above H", [](CoilSystem& s) { SetCoil(s, CENTER, 1, 1.5L, 1.5L, 0.2L, 0.21L, 0); },
       "Введите D[CENTER] < H[CENTER]"},
      {"D equal to half the winding and to H",
       [](CoilSystem& s) { SetCoil(s, LOW, 1, 1.5L, 1.5L, 0.25L, 0.25L, -1); }, nullptr},
      {"Lambda = 0", [](CoilSystem& s) { s.Lambda[LOW] = 0; }, "Введите Lambda[LOW] > 0"},
      {"Lambda = 1", [](CoilSystem& s) { s.Lambda[LOW] = 1; }, "Введите Lambda[LOW] < 1"},
      {"Lambda just below 1", [](CoilSystem& s) { s.Lambda[HIGH] = 0.9999999L; }, nullptr},
      {"Roe = 0", [](CoilSystem& s) { s.Roe[CENTER] = 0; }, "Введите Roe[CENTER] > 0"},
      {"Ro < 0", [](CoilSystem& s) { s.Ro[HIGH] = -8700; }, "Введите Ro[HIGH] > 0"},
      {"U, I and the point are not checked",
       [](CoilSystem& s) {
         s.U = -1E4000L;
         s.I = 0;
         s.x = s.y = s.z = -5;
       },
       nullptr},
      {"coils need not be in order along Z",
       [](CoilSystem& s) {
         // LOW now lies above HIGH, yet no two coils meet, so the pair rules must not assume an
         // order of heights.
         s.zCoil(LOW) = 1;
         s.zCoil(HIGH) = -1;
       },
       nullptr},
  });
}

TEST(ValidateCoilSystem, OnlyTheFirstFailureIsReported) {
  ExpectCases({
      {"LOW before HIGH",
       [](CoilSystem& s) {
         // Both coils are invalid; every rule of LOW is settled before HIGH is looked at, even for
         // a field as far down the list as Ro.
         s.Ro[LOW] = 0;
         s.a1[HIGH] = 0;
       },
       "Введите Ro[LOW] > 0"},
      {"rule order within a coil",
       [](CoilSystem& s) {
         s.Lambda[CENTER] = 2;
         s.H[CENTER] = 0;
       },
       "Введите H[CENTER] > 0"},
      {"a coil rule before a pair rule",
       [](CoilSystem& s) {
         // LOW now sits at the height of CENTER and would fail the pair rule, but the bad Roe of
         // HIGH has to be found first.
         s.zCoil(LOW) = 0;
         s.Roe[HIGH] = 0;
       },
       "Введите Roe[HIGH] > 0"},
  });
}

// Each default coil is 0.03 high, so with CENTER at 0 a LOW at -0.03 ends at -0.015, exactly where
// CENTER begins. At -0.029 it ends at -0.014 and overlaps by 0.001.
TEST(ValidateCoilSystem, PairRules) {
  ExpectCases({
      {"touching along Z passes", [](CoilSystem& s) { s.zCoil(LOW) = -0.03L; }, nullptr},
      {"overlapping along Z", [](CoilSystem& s) { s.zCoil(LOW) = -0.029L; },
       "Нижняя и центральная катушка пересекаются"},
      {"upper and central", [](CoilSystem& s) { s.zCoil(HIGH) = 0.01L; },
       "Верхняя и центральная катушка пересекаются"},
      {"upper and lower",
       [](CoilSystem& s) {
         // Both coils are moved far from CENTER so that the two earlier pair rules pass. LOW
         // reaches up to 2.015 and HIGH starts at 2.005.
         s.zCoil(LOW) = 2;
         s.zCoil(HIGH) = 2.02L;
       },
       "Верхняя и нижняя катушка пересекаются"},
      {"all three in one place: the first pair",
       [](CoilSystem& s) { s.zCoil(LOW) = s.zCoil(HIGH) = 0; },
       "Нижняя и центральная катушка пересекаются"},
      {"overlapping along Y only",
       [](CoilSystem& s) {
         // The X bands merely touch at 1.5, so the overlap has to be found from Y, where 1..1.3 is
         // shared; along Z the coils share 0..0.05.
         SetCoil(s, LOW, 1, 1.5L, 1.5L, 0.1L, 0.01L, 0);         // X band 1..1.5, Y band 1..1.5
         SetCoil(s, CENTER, 1.5L, 2, 1.3L, 0.1L, 0.01L, 0.05L);  // X band 1.5..2, Y 0.8..1.3
       },
       "Нижняя и центральная катушка пересекаются"},
      {"CENTER nested around LOW, touching",
       [](CoilSystem& s) {
         // The hole of CENTER is 1.5 wide both ways, since b1 = 2 - (2 - 1.5), and LOW measures
         // 1.5 outside: an exact fit counts as clear.
         SetCoil(s, LOW, 1, 1.5L, 1.5L, 0.03L, 0.001L, 0);
         SetCoil(s, CENTER, 1.5L, 2, 2, 0.03L, 0.001L, 0);
       },
       nullptr},
      // LOW around CENTER: the same touch seen from the other coil of the pair, so each side
      // of every comparison meets equality once between these two rows.
      {"LOW nested around CENTER, touching",
       [](CoilSystem& s) {
         SetCoil(s, LOW, 1.5L, 2, 2, 0.03L, 0.001L, 0);
         SetCoil(s, CENTER, 1, 1.5L, 1.5L, 0.03L, 0.001L, 0);
       },
       nullptr},
      {"LOW nested around CENTER, overlapping by a little",
       [](CoilSystem& s) {
         SetCoil(s, LOW, 1.5L, 2, 2, 0.03L, 0.001L, 0);
         // 1.5078125 is 1.5 + 1/128, exact in binary, so the overlap does not depend on rounding.
         SetCoil(s, CENTER, 1, 1.5078125L, 1.5078125L, 0.03L, 0.001L, 0);
       },
       "Нижняя и центральная катушка пересекаются"},
      {"CENTER nested in the hole of LOW",
       [](CoilSystem& s) {
         SetCoil(s, LOW, 1.5L, 2, 2, 0.03L, 0.001L, 0);
         SetCoil(s, CENTER, 0.5L, 1, 1, 0.03L, 0.001L, 0);
       },
       nullptr},
      // A long, narrow frame and a short, wide one: their X bands and their Y bands are
      // disjoint, yet each long side of one passes through a side of the other.
      {"crossing frames at the same height",
       [](CoilSystem& s) {
         // Neither frame fits into the other's hole: LOW is 2 long in Y against a hole of 1 - 0.1
         // = 0.9, and CENTER is 1.1 wide in X against a hole of 0.1.
         SetCoil(s, LOW, 0.1L, 0.2L, 2, 0.03L, 0.001L, 0);
         SetCoil(s, CENTER, 1, 1.1L, 1, 0.03L, 0.001L, 0);
       },
       "Нижняя и центральная катушка пересекаются"},
      {"crossing frames, the other way round",
       [](CoilSystem& s) {
         SetCoil(s, LOW, 1, 1.1L, 1, 0.03L, 0.001L, 0);
         SetCoil(s, CENTER, 0.1L, 0.2L, 2, 0.03L, 0.001L, 0);
       },
       "Нижняя и центральная катушка пересекаются"},
      {"crossing frames at different heights",
       [](CoilSystem& s) {
         // The same frames pass once their Z spans part: LOW ends at -0.485 and CENTER starts at
         // -0.015.
         SetCoil(s, LOW, 0.1L, 0.2L, 2, 0.03L, 0.001L, -0.5L);
         SetCoil(s, CENTER, 1, 1.1L, 1, 0.03L, 0.001L, 0);
       },
       nullptr},
      {"crossing frames whose sides only touch",
       [](CoilSystem& s) {
         // LOW reaches exactly to the hole of CENTER along Y: b2[LOW] = b1[CENTER] = 0.875.
         SetCoil(s, LOW, 0.125L, 0.25L, 0.875L, 0.03L, 0.001L, 0);
         // Binary fractions make b1 = 1 - (1.125 - 1) = 0.875 exact, so the comparison meets true
         // equality.
         SetCoil(s, CENTER, 1, 1.125L, 1, 0.03L, 0.001L, 0);
       },
       nullptr},
      {"crossing frames whose sides only touch, the other way round",
       [](CoilSystem& s) {
         SetCoil(s, LOW, 1, 1.125L, 1, 0.03L, 0.001L, 0);
         SetCoil(s, CENTER, 0.125L, 0.25L, 0.875L, 0.03L, 0.001L, 0);
       },
       nullptr},
      // HIGH reaches into both of the others, which touch each other along Z (LOW spans
      // -0.045..-0.015, CENTER -0.015..0.015, HIGH -0.03..0): the upper-central rule comes
      // before the upper-lower one.
      {"HIGH overlapping both others",
       [](CoilSystem& s) {
         s.zCoil(LOW) = -0.03L;
         s.zCoil(HIGH) = -0.015L;
       },
       "Верхняя и центральная катушка пересекаются"},
  });
}

TEST(ValidateCoilSystem, HoleWidthsAreWrittenOnceEveryCoilRulePasses) {
  CoilSystem pairFailure = DefaultSystem();
  // Every coil rule still passes, so the widths are written although the pair rule then fails.
  pairFailure.zCoil(LOW) = 0;
  // A b2 different from a2 gives HIGH a hole that is not square, so a width copied from a1 would
  // show.
  pairFailure.b2[HIGH] = 1.5L;
  ASSERT_TRUE(ValidateCoilSystem(pairFailure).has_value());
  // By hand: b1 = b2 - (a2 - a1), 1.01 - 0.02 = 0.99 and 1.5 - 0.02 = 1.48, to the rounding of
  // the decimal inputs.
  EXPECT_LE(std::fabs(pairFailure.b1[LOW] - 0.99L), 1E-18L);
  EXPECT_LE(std::fabs(pairFailure.b1[CENTER] - 0.99L), 1E-18L);
  EXPECT_LE(std::fabs(pairFailure.b1[HIGH] - 1.48L), 1E-18L);

  CoilSystem coilFailure = DefaultSystem();
  // 7 is a marker that no computed width here would equal. LOW passes its own rules before HIGH
  // fails, so an unchanged b1[LOW] shows that widths are not written coil by coil.
  coilFailure.b1[LOW] = coilFailure.b1[CENTER] = coilFailure.b1[HIGH] = 7;
  coilFailure.Ro[HIGH] = 0;
  ASSERT_TRUE(ValidateCoilSystem(coilFailure).has_value());
  for (CoilIndex k : kCoils)
    EXPECT_EQ(coilFailure.b1[k], 7);
}

}  // namespace
}  // namespace tessavar
