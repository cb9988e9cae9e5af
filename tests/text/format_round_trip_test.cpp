// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// FormatRoundTrip, the 21-digit text of the CSV tables: its digits against exact decimal
// expansions on a table of hard cases, its whole text against glibc's correctly rounded
// "%.21Lg" there and on a random sweep, and every text read back.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exact_decimal.h"
#include "russian_locale.h"
#include "text/detail/extended_bits.h"
#include "text/format_round_trip.h"

namespace tessavar {
namespace {

std::string Text(long double x) {
  char text[kRoundTripTextMax + 8];
  char* end = FormatRoundTrip(x, text);
  return std::string(text, end);
}

std::string Printf(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", x);
  return text;
}

// The decimal a text of the form [-]digits[.digits][e(+|-)digits] stands for, read digit by digit.
exact::Decimal DecimalOf(const std::string& text) {
  std::string digits;
  long exponent = 0;
  std::size_t i = text[0] == '-' ? 1 : 0;
  for (bool point = false; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      point = true;
    } else {
      digits += text[i];
      exponent -= point ? 1 : 0;
    }
  }
  if (i < text.size())
    exponent += std::stol(text.substr(i + 1));
  return exact::MakeDecimal(digits, exponent);
}

// The text's digits are the exact value rounded to 21 digits with ties to even, its form is
// glibc's, and it reads back as the value itself.
::testing::AssertionResult IsExact(long double x) {
  const std::string text = Text(x);
  if (text.size() > kRoundTripTextMax)
    return ::testing::AssertionFailure() << text << " is too long";
  if (text != Printf(x))
    return ::testing::AssertionFailure() << text << " instead of " << Printf(x);
  if (std::isfinite(x)) {
    const exact::Decimal expected =
        exact::RoundToDigits(exact::ExactValue(x), kRoundTripDigits, exact::Rounding::kNearestEven);
    if (exact::Compare(DecimalOf(text), expected) != 0)
      return ::testing::AssertionFailure()
             << text << " instead of " << exact::ScientificText(expected, ".");
    const long double back = std::strtold(text.c_str(), nullptr);
    if (back != x || std::signbit(back) != std::signbit(x))
      return ::testing::AssertionFailure() << text << " reads back differently";
  }
  return ::testing::AssertionSuccess();
}

long double Normal(std::uint64_t significand, int exponent) {
  return ExtendedOf(
      {significand | std::uint64_t{1} << 63, static_cast<std::uint16_t>(exponent + kExtendedBias)});
}

TEST(FormatRoundTripTest, TextsAsTheTablesHaveAlwaysWrittenThem) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {0.5L, "0.5"},
      {0.1L, "0.100000000000000000001"},
      {-0.0L, "-0"},
      {0.0L, "0"},
      {1E25L, "1e+25"},
      {1E20L, "100000000000000000000"},
      {1E21L, "1e+21"},
      {1E-4L, "0.000100000000000000000001"},
      {-1E-5L, "-9.99999999999999999995e-06"},
      {12345E3L, "12345000"},
      {123456789012345678901.0L, "123456789012345678904"},
      {LDBL_MAX, "1.18973149535723176502e+4932"},
      {LDBL_TRUE_MIN, "3.64519953188247460253e-4951"},
      {HUGE_VALL, "inf"},
      {-HUGE_VALL, "-inf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(c.value), c.text);
}

// Powers of ten and their neighbours over the whole range (the carries into the next exponent,
// the layout's switch points), the ends of the range and the subnormals, the edges of the fast
// path's table, and exact ties: (2^63 + odd) / 2^j for j from 3 has 22 or 23 significant digits
// ending in 5, so half of them lie exactly halfway between two 21-digit texts.
std::vector<long double> HardCases() {
  std::vector<long double> values = {
      LDBL_MAX,     LDBL_MIN,        LDBL_TRUE_MIN,    -LDBL_MIN,
      1.0L,         1.0L / 3,        2.0L / 3,         0.9999999999999999999L,
      LDBL_MIN / 2, LDBL_MIN / 1024, 3 * LDBL_TRUE_MIN};
  for (int k = -4951; k <= 4932; k += (k > -420 && k < 420) ? 1 : 37) {
    const long double power = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0L));
    values.push_back(-std::nextafter(power, HUGE_VALL));
  }
  std::mt19937_64 random(26);
  for (int j = 3; j <= 8; ++j) {
    for (int i = 0; i < 200; ++i) {
      const std::uint64_t odd = (random() >> 1) | 1;
      const long double tie = std::ldexp(Normal(odd, 63), -j);
      values.push_back(tie);
      values.push_back(std::nextafter(tie, 0.0L));
      values.push_back(std::nextafter(tie, HUGE_VALL));
    }
  }
  for (int i = 0; i < 300; ++i)
    values.push_back(ExtendedOf({random() >> (1 + i % 63), 0}));  // subnormals
  return values;
}

TEST(FormatRoundTripTest, HardCasesGiveTheExactDigits) {
  for (long double x : HardCases())
    ASSERT_TRUE(IsExact(x)) << std::hexfloat << x;
}

// Random bit patterns: every binade of the range, with most of them where the tables' values
// lie, against glibc alone (it is correctly rounded; the exact expansions would take minutes).
TEST(FormatRoundTripTest, RandomValuesMatchTheLibrary) {
  std::mt19937_64 random(2026);
  std::uniform_int_distribution<int> anyExponent(-16382, 16383);
  std::uniform_int_distribution<int> nearExponent(-200, 200);
  for (int i = 0; i < 300000; ++i) {
    const int exponent = i % 4 == 0 ? anyExponent(random) : nearExponent(random);
    const long double x = (i % 2 ? -1 : 1) * Normal(random(), exponent);
    ASSERT_EQ(Text(x), Printf(x)) << std::hexfloat << x;
  }
}

class FormatRoundTripRussianTest : public InRussianLocale<::testing::Test> {};

TEST_F(FormatRoundTripRussianTest, TheProcessLocaleChangesNoCharacter) {
  EXPECT_EQ(Text(0.1L), "0.100000000000000000001");
  EXPECT_EQ(Text(-22.5E9L), "-22500000000");
  EXPECT_EQ(Text(0x1p-20L), "9.5367431640625e-07");
}

}  // namespace
}  // namespace tessavar
