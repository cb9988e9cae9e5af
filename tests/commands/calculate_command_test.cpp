// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/calculate_command.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>

#include "calc/calculation.h"
#include "coil_fixtures.h"
#include "commands/result_fields.h"
#include "default_texts.h"
#include "threshold_points.h"
#include "unequal_coil_sets.h"

namespace tessavar {
namespace testing {

void PrintTo(const ResultTextsCase& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace testing

namespace {

using testing::DefaultInputTexts;
using testing::ResultTextsCase;
using testing::Views;
using Outcome = CalculateTextsResult::Outcome;

struct Separator {
  const char* name;
  char code;
};

void PrintTo(const Separator& separator, std::ostream* os) {
  *os << separator.name;
}

constexpr Separator kSeparators[] = {{"WithPoint", '.'}, {"WithComma", ','}};

std::string WithSeparator(std::string text, char separator) {
  for (char& c : text) {
    if (c == '.')
      c = separator;
  }
  return text;
}

// The input texts of a reference row, in reading order, with `separator`.
std::array<std::string, kInputCount> InputTextsOf(const ResultTextsCase& c, char separator) {
  std::array<std::string, kInputCount> texts;
  for (const auto& [name, text] : testing::ReferenceInputs(c)) {
    const int input = InputIndex(name);
    EXPECT_GE(input, 0) << name;
    if (input >= 0)
      texts[input] = WithSeparator(text, separator);
  }
  return texts;
}

// Every result text of Calculate on texts, for unequal coils of either kind of source and
// either sign, at field points off and on the axis and with no current, against the texts
// formatted from the 40-digit references of tests/calc/reference_values.py: the conversions,
// the model, the calculation, the four-digit format with its exponent, the "0" of a negligible
// component or angle and the 360 degrees of no field at all, together.
class ReferenceTexts : public ::testing::TestWithParam<std::tuple<ResultTextsCase, Separator>> {};

TEST_P(ReferenceTexts, EveryResultText) {
  const auto& [reference, separator] = GetParam();
  const auto texts = InputTextsOf(reference, separator.code);
  CoilSystem s;
  const CalculateTextsResult r =
      CalculateFromTexts(s, Views(texts), reference.kind, static_cast<char32_t>(separator.code));
  ASSERT_EQ(r.outcome, Outcome::kComputed) << r.message;
  EXPECT_EQ(r.message, "");
  ASSERT_EQ(r.produced, kResultRowCount);
  for (int row = 0; row < kResultRowCount; ++row) {
    EXPECT_EQ(r.texts[row], WithSeparator(reference.texts[row], separator.code))
        << kResultFields[row].name;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ReferenceTexts,
                         ::testing::Combine(::testing::ValuesIn(testing::kResultTextsCases),
                                            ::testing::ValuesIn(kSeparators)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

// The window's own default texts are the reference row of the defaults, read in reading order.
TEST(CalculateFromTexts, TheDefaultTextsAreTheDefaultRow) {
  const auto texts = DefaultInputTexts();
  EXPECT_EQ(InputTextsOf(testing::kDefaultCase, '.'), texts);
}

TEST(CalculateFromTexts, StopsAtTheFirstTextThatDoesNotConvert) {
  CoilSystem s;
  s.H[CENTER] = s.H[HIGH] = s.U = 42;
  auto texts = DefaultInputTexts();
  texts[InputIndex("eHLOW")] = "0.05";  // read before the failing field
  texts[InputIndex("eHCENTER")] = " 1,5 ";
  texts[InputIndex("eHHIGH")] = "x";  // never read
  const CalculateTextsResult r = CalculateFromTexts(s, Views(texts), skVoltage, '.');
  EXPECT_EQ(r.outcome, Outcome::kConversionError);
  EXPECT_EQ(r.failedInput, InputIndex("eHCENTER"));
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

// The source text is stored as U or as I, and the other follows, in the model as well as in the
// texts. The references are those of tests/calc/reference_values.py for the defaults
// (R = 58.4777257765874332736 ohm): 2 V give 0.0342010564439688678 A, 2 A need
// 116.955451553174866547 V.
TEST(CalculateFromTexts, SourceTextGoesToUOrToI) {
  auto texts = DefaultInputTexts();
  texts[kSourceInput] = "2";
  CoilSystem voltage;
  voltage.I = 5;
  ASSERT_EQ(CalculateFromTexts(voltage, Views(texts), skVoltage, '.').outcome, Outcome::kComputed);
  EXPECT_EQ(voltage.U, 2);
  EXPECT_TRUE(testing::RelativelyNear(voltage.I, 0.0342010564439688678L, 1E-15L)) << voltage.I;

  CoilSystem current;
  current.U = 5;
  ASSERT_EQ(CalculateFromTexts(current, Views(texts), skCurrent, '.').outcome, Outcome::kComputed);
  EXPECT_EQ(current.I, 2);
  EXPECT_TRUE(testing::RelativelyNear(current.U, 116.955451553174866547L, 1E-15L)) << current.U;
}

TEST(CalculateFromTexts, OtherOutcomesCarryTheirMessages) {
  struct Case {
    const char* name;
    int input;
    const char* text;
    Outcome outcome;
    const char* message;
  };
  for (const Case& c : {
           Case{"a failing rule", InputIndex("eLambdaHIGH"), "1", Outcome::kInvalidInput,
                "Введите Lambda[HIGH] < 1"},
           Case{"division by zero", InputIndex("eDLOW"), "1E-1300", Outcome::kArithmeticFault,
                "Floating point division by zero"},
       }) {
    SCOPED_TRACE(c.name);
    CoilSystem s;
    auto texts = DefaultInputTexts();
    texts[c.input] = c.text;
    const CalculateTextsResult r = CalculateFromTexts(s, Views(texts), skVoltage, '.');
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.produced, 0);
  }
}

// 21 significant digits: enough to carry an 80-bit value through the parser exactly.
std::string Exact(long double value) {
  char text[64];
  const auto written =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific, 20);
  return std::string(text, written.ptr);
}

// The zero rules at their thresholds, on points found on the integrated field of the defaults:
// at the limit the text is "0", just above it the rounding noise the rule hides.
TEST(CalculateFromTexts, ZeroRulesAtTheirThresholds) {
  CoilSystem model = testing::DefaultSystem();
  ASSERT_EQ(Calculate(model, skVoltage).outcome, CalculationResult::Outcome::kComputed);
  auto texts = DefaultInputTexts();
  texts[InputIndex("ez")] = "0.3";

  const testing::ThresholdPoints component = testing::ComponentRatioThreshold(model, 0.3L);
  texts[InputIndex("ex")] = Exact(component.at);
  CoilSystem s;
  CalculateTextsResult r = CalculateFromTexts(s, Views(texts), skVoltage, '.');
  EXPECT_EQ(r.texts[kRowBx], "0");
  texts[InputIndex("ex")] = Exact(component.above);
  r = CalculateFromTexts(s, Views(texts), skVoltage, '.');
  EXPECT_NE(r.texts[kRowBx], "0");
  EXPECT_TRUE(r.texts[kRowBx].ends_with("E-0012")) << r.texts[kRowBx];

  const testing::ThresholdPoints angle = testing::AngleThreshold(model, 0.3L);
  texts[InputIndex("ex")] = Exact(angle.at);
  r = CalculateFromTexts(s, Views(texts), skVoltage, '.');
  EXPECT_EQ(r.texts[kRowAngle], "0");
  texts[InputIndex("ex")] = Exact(angle.above);
  r = CalculateFromTexts(s, Views(texts), skVoltage, '.');
  EXPECT_EQ(r.texts[kRowAngle], "0.0001");
}

}  // namespace
}  // namespace tessavar
