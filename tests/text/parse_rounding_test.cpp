// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Correct rounding of ParseNumber, checked against exact decimal expansions of the extended
// numbers and of the midpoints between them.

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "exact_decimal.h"
#include "extended_limits.h"
#include "text/parse_number.h"

namespace tessavar {
namespace {

using exact::Decimal;

using testing::kInfinity;
using testing::kLargest;
using testing::kSmallestDenormal;
using testing::kSmallestNormal;

// A long run of digits that moves a text off an exact midpoint by far less than any spacing.
constexpr std::size_t kNudgeDigits = 300;

// The texts just above and just below an exact decimal: "...d000...01" and "...(d-1)999...9".
std::string JustAbove(const Decimal& x) {
  Decimal above = x;
  above.digits.append(kNudgeDigits, '0').append(1, '1');
  above.exponent -= static_cast<long>(kNudgeDigits) + 1;
  return exact::ScientificText(above, ".");
}

std::string JustBelow(const Decimal& x) {
  Decimal below = x;
  --below.digits.back();  // the last digit of a Decimal is never 0
  below.digits.append(kNudgeDigits, '9');
  below.exponent -= static_cast<long>(kNudgeDigits);
  return exact::ScientificText(below, ".");
}

struct NeighbourRow {
  const char* name;
  long double lower;  // the pair is lower and the next value up
};

void PrintTo(const NeighbourRow& row, std::ostream* os) {
  *os << row.name;
}

class MidpointParse : public ::testing::TestWithParam<NeighbourRow> {};

// A text exactly halfway goes to the neighbour with the even significand; the same text moved by
// one unit in its 300th extra digit goes to the nearer neighbour.
TEST_P(MidpointParse, TiesGoToEvenAndNudgesToTheNearer) {
  const long double lower = GetParam().lower;
  const long double upper = std::nextafter(lower, kInfinity);
  ASSERT_NE(exact::HasEvenSignificand(lower), exact::HasEvenSignificand(upper));
  const long double even = exact::HasEvenSignificand(lower) ? lower : upper;
  const Decimal midpoint = exact::ExactMidpoint(lower, upper);
  const std::string text = exact::ScientificText(midpoint, ".");

  EXPECT_EQ(TryParseNumber(text, '.'), even) << text.size() << " characters";
  EXPECT_EQ(TryParseNumber("-" + text, '.'), -even);
  EXPECT_EQ(TryParseNumber(JustAbove(midpoint), '.'), upper);
  EXPECT_EQ(TryParseNumber(JustBelow(midpoint), '.'), lower);
}

INSTANTIATE_TEST_SUITE_P(
    Neighbours, MidpointParse,
    ::testing::Values(NeighbourRow{"OneAndNext", 1.0L},
                      NeighbourRow{"BelowOne", std::nextafter(1.0L, 0.0L)},
                      NeighbourRow{"Tenth", 0.1L}, NeighbourRow{"Resistivity", 1.67E-8L},
                      NeighbourRow{"TwoToThe64", 0x1p64L}, NeighbourRow{"Power300", 1E300L},
                      NeighbourRow{"Power4000", 1E4000L}, NeighbourRow{"PowerMinus4000", 1E-4000L},
                      NeighbourRow{"BelowLargest", std::nextafter(kLargest, 0.0L)},
                      NeighbourRow{"SmallestNormal", kSmallestNormal},
                      NeighbourRow{"LargestDenormalAndSmallestNormal",
                                   std::nextafter(kSmallestNormal, 0.0L)},
                      NeighbourRow{"TwoDenormals", 2 * kSmallestDenormal},
                      NeighbourRow{"ThreeDenormals", 3 * kSmallestDenormal},
                      NeighbourRow{"ZeroAndSmallestDenormal", 0.0L},
                      // This midpoint has the most significant digits of all, 11515.
                      NeighbourRow{"LongestMidpoint", std::nextafter(2 * kSmallestNormal, 0.0L)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverflowThresholdParse, TieAndAboveAreRejectedBelowIsLargest) {
  const Decimal threshold = exact::OverflowThreshold();
  EXPECT_EQ(TryParseNumber(exact::ScientificText(threshold, "."), '.'), std::nullopt);
  EXPECT_EQ(TryParseNumber(JustAbove(threshold), '.'), std::nullopt);
  const std::string below = JustBelow(threshold);
  EXPECT_EQ(TryParseNumber(below, '.'), kLargest);
  EXPECT_EQ(TryParseNumber(std::string(1, '-').append(below), '.'), -kLargest);
}

struct ExpansionRow {
  const char* name;
  long double value;
};

void PrintTo(const ExpansionRow& row, std::ostream* os) {
  *os << row.name;
}

class ExactExpansionParse : public ::testing::TestWithParam<ExpansionRow> {};

// The full expansion of a value, thousands of digits long, reads back as exactly that value,
// written both as d.ddd...E<n> and as a plain decimal fraction or integer where the exponent
// fits.
TEST_P(ExactExpansionParse, ReadsBackExactly) {
  const long double x = GetParam().value;
  const Decimal exact = exact::ExactValue(x);
  EXPECT_EQ(TryParseNumber(exact::ScientificText(exact, "."), '.'), x);
  EXPECT_EQ(TryParseNumber(exact::ScientificText(exact, ","), ','), x);
  if (exact.exponent >= 0) {
    const std::string integer = exact.digits + std::string(exact.exponent, '0');
    EXPECT_EQ(TryParseNumber(integer, '.'), x) << integer.size() << " digits";
  } else if (exact.exponent > -4999) {
    EXPECT_EQ(TryParseNumber(exact.digits + "E" + std::to_string(exact.exponent), '.'), x);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ExactExpansionParse,
    ::testing::Values(ExpansionRow{"Largest", kLargest},
                      ExpansionRow{"SmallestNormal", kSmallestNormal},
                      ExpansionRow{"LargestDenormal", std::nextafter(kSmallestNormal, 0.0L)},
                      ExpansionRow{"SmallestDenormal", kSmallestDenormal},
                      ExpansionRow{"TwoToThe64PlusTwo", 0x1p64L + 2},
                      ExpansionRow{"OneTenth", 0.1L}, ExpansionRow{"TenToTheMinus4000", 1E-4000L},
                      ExpansionRow{"JustBelowOne", std::nextafter(1.0L, 0.0L)}),
    [](const auto& info) { return std::string(info.param.name); });

// Random digit strings of hundreds of digits at every scale, with the separator anywhere, checked
// against the exact midpoints around the result.
class LongDigitStrings : public ::testing::Test {
 protected:
  std::mt19937_64 random_{20240611};

  std::string Digits(std::size_t count) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string digits(count, '0');
    std::generate(digits.begin(), digits.end(),
                  [&] { return static_cast<char>('0' + digit(random_)); });
    digits.front() = static_cast<char>('1' + digit(random_) % 9);
    return digits;
  }

  // One text of `count` significant digits whose first digit is at 10^lead, and its exact value.
  void Check(std::size_t count, long lead, std::string_view separator, char32_t separator_code) {
    const std::string digits = Digits(count);
    const Decimal exact = exact::MakeDecimal(digits, lead - static_cast<long>(count) + 1);
    // Split so that the exponent written stays within four digits.
    const long low = std::max(0L, lead - 4998);
    const long high = std::min(static_cast<long>(count), lead + 5000);
    const long integer_digits = std::uniform_int_distribution<long>(low, high)(random_);
    const std::string text = digits.substr(0, integer_digits) + std::string(separator) +
                             digits.substr(integer_digits) + "E" +
                             std::to_string(lead - integer_digits + 1);
    EXPECT_TRUE(exact::IsCorrectlyRounded(exact, TryParseNumber(text, separator_code)))
        << count << " digits at 10^" << lead;
  }
};

TEST_F(LongDigitStrings, NormalRangeRoundsCorrectly) {
  std::uniform_int_distribution<long> lead(-4931, 4931);
  std::uniform_int_distribution<std::size_t> count(100, 900);
  for (int i = 0; i < 150; ++i) {
    Check(count(random_), lead(random_), ".", '.');
  }
}

TEST_F(LongDigitStrings, EdgesOfTheRangeRoundCorrectly) {
  std::uniform_int_distribution<long> low(-4955, -4930);
  std::uniform_int_distribution<long> high(4930, 4933);
  std::uniform_int_distribution<std::size_t> count(100, 900);
  for (int i = 0; i < 60; ++i) {
    Check(count(random_), low(random_), ",", ',');
    Check(count(random_), high(random_), "\u066B", U'\u066B');
  }
}

// Beyond the 11515 digits that are ever needed, the rest of a text only decides a tie.
TEST_F(LongDigitStrings, TextsLongerThanAnyMidpointRoundCorrectly) {
  std::uniform_int_distribution<long> lead(-4951, -4925);
  std::uniform_int_distribution<std::size_t> count(11000, 13000);
  for (int i = 0; i < 12; ++i) {
    Check(count(random_), lead(random_), ".", '.');
  }
}

}  // namespace
}  // namespace tessavar
