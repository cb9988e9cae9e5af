// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/calculate_command.h"

#include <gtest/gtest.h>

#include "default_texts.h"

namespace tessavar {
namespace {

using testing::DefaultInputTexts;
using testing::Views;
using Outcome = CalculateTextsResult::Outcome;

// The result texts of the default set, in display order, with "." as separator.
const std::array<std::string, kResultRowCount> kDefaultResults = {
    "0.99",   "0.99",    "0.99",        "229.2",       "229.2",  "229.2",       "58.48",
    "0.0171", "0.01306", "0.01306",     "0.01306",     "0.0171", "5.458E-0006", "0.0003192",
    "0",      "0",       "5.458E-0006", "5.458E-0006", "0",      "18.79"};

TEST(CalculateFromTexts, DefaultsGiveTheKnownTexts) {
  for (char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    CoilSystem s;
    const auto texts = DefaultInputTexts(separator);
    const CalculateTextsResult r = CalculateFromTexts(s, Views(texts), skVoltage, separator);
    ASSERT_EQ(r.outcome, Outcome::kComputed) << r.message;
    ASSERT_EQ(r.produced, kResultRowCount);
    for (int row = 0; row < kResultRowCount; ++row) {
      std::string expected = kDefaultResults[row];
      for (char& c : expected) {
        if (c == '.')
          c = separator;
      }
      EXPECT_EQ(r.texts[row], expected) << "row " << row;
    }
  }
}

TEST(CalculateFromTexts, StopsAtTheFirstTextThatDoesNotConvert) {
  CoilSystem s;
  s.H[CENTER] = s.H[HIGH] = s.U = 42;
  auto texts = DefaultInputTexts();
  texts[3 * 3 + 0] = "0.05";   // H[LOW], read before the failing field
  texts[3 * 3 + 1] = " 1,5 ";  // H[CENTER]
  texts[3 * 3 + 2] = "x";      // H[HIGH], never read
  const CalculateTextsResult r = CalculateFromTexts(s, Views(texts), skVoltage, '.');
  EXPECT_EQ(r.outcome, Outcome::kConversionError);
  EXPECT_EQ(r.failedInput, 10);
  EXPECT_EQ(r.message, "'1,5' is not a valid floating point value");
  EXPECT_EQ(r.produced, 0);
  EXPECT_EQ(s.a1[HIGH], 0.99L);
  EXPECT_EQ(s.b2[LOW], 1.01L);
  EXPECT_EQ(s.H[LOW], 0.05L);
  EXPECT_EQ(s.H[CENTER], 42);
  EXPECT_EQ(s.H[HIGH], 42);
  EXPECT_EQ(s.U, 42);
}

TEST(CalculateFromTexts, TheDefaultsWithTheOtherSeparatorAreRejected) {
  CoilSystem s;
  const auto texts = DefaultInputTexts('.');
  const CalculateTextsResult r = CalculateFromTexts(s, Views(texts), skVoltage, ',');
  EXPECT_EQ(r.outcome, Outcome::kConversionError);
  EXPECT_EQ(r.failedInput, 0);
  EXPECT_EQ(r.message, "'0.99' is not a valid floating point value");
}

TEST(CalculateFromTexts, SourceTextGoesToUOrToI) {
  auto texts = DefaultInputTexts();
  texts[kSourceInput] = "2";
  CoilSystem voltage;
  voltage.I = 5;
  ASSERT_EQ(CalculateFromTexts(voltage, Views(texts), skVoltage, '.').outcome, Outcome::kComputed);
  EXPECT_EQ(voltage.U, 2);
  EXPECT_EQ(voltage.I, 2 / voltage.R);

  CoilSystem current;
  current.U = 5;
  const CalculateTextsResult r = CalculateFromTexts(current, Views(texts), skCurrent, '.');
  ASSERT_EQ(r.outcome, Outcome::kComputed);
  EXPECT_EQ(current.I, 2);
  EXPECT_EQ(current.U, 2 * current.R);
  EXPECT_EQ(r.texts[kRowSource], "117");  // 2 A through 58.48 ohm
}

TEST(CalculateFromTexts, OtherOutcomesCarryTheirMessages) {
  struct Case {
    const char* name;
    int input;
    const char* text;
    Outcome outcome;
    const char* message;
    int produced;
  };
  for (const Case& c : {
           Case{"a failing rule", 5 * 3 + 2, "1", Outcome::kInvalidInput,
                "Введите Lambda[HIGH] < 1", 0},
           Case{"division by zero", 4 * 3, "1E-1300", Outcome::kArithmeticFault,
                "Floating point division by zero", 0},
           Case{"no current", kSourceInput, "0", Outcome::kComputed, "", kResultRowCount},
       }) {
    SCOPED_TRACE(c.name);
    CoilSystem s;
    auto texts = DefaultInputTexts();
    texts[c.input] = c.text;
    const CalculateTextsResult r = CalculateFromTexts(s, Views(texts), skVoltage, '.');
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.produced, c.produced);
  }
}

TEST(CalculateFromTexts, NoCurrentAndReversedCurrentTexts) {
  auto texts = DefaultInputTexts();
  texts[kSourceInput] = "0";
  CoilSystem s;
  CalculateTextsResult r = CalculateFromTexts(s, Views(texts), skVoltage, '.');
  for (ResultRow row : {kRowSource, kRowJLow, kRowJCenter, kRowJHigh, kRowP, kRowB0, kRowK0, kRowBx,
                        kRowBy, kRowBz, kRowModulus}) {
    EXPECT_EQ(r.texts[row], "0") << row;
  }
  EXPECT_EQ(r.texts[kRowAngle], "360");

  texts[kSourceInput] = "-1";
  r = CalculateFromTexts(s, Views(texts), skVoltage, '.');
  EXPECT_EQ(r.texts[kRowSource], "-0.0171");
  EXPECT_EQ(r.texts[kRowJLow], "-0.01306");
  EXPECT_EQ(r.texts[kRowP], "0.0171");
  EXPECT_EQ(r.texts[kRowB0], "-5.458E-0006");
  EXPECT_EQ(r.texts[kRowK0], "0.0003192");
  EXPECT_EQ(r.texts[kRowAngle], "180");
}

}  // namespace
}  // namespace tessavar
