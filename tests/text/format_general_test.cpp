// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "text/format_general.h"

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "exact_decimal.h"
#include "extended_limits.h"
#include "russian_locale.h"
#include "text/parse_number.h"

namespace tessavar {
namespace {

using exact::Decimal;

using testing::kInfinity;
using testing::kLargest;
using testing::kSmallestDenormal;
using testing::kSmallestNormal;

struct FormatRow {
  const char* name;
  long double value;
  int precision;
  int exponent_digits;
  std::string_view expected;  // with "." as separator
};

void PrintTo(const FormatRow& row, std::ostream* os) {
  *os << row.name;
}

const FormatRow kResultRows[] = {
    {"Zero", 0.0L, 4, 4, "0"},
    {"HoleWidth", 0.99L, 4, 4, "0.99"},
    {"Turns", 229.1831L, 4, 4, "229.2"},
    {"FourDigitsRounded", 1146.35L, 4, 4, "1146"},
    {"Thousand", 1000.0L, 4, 4, "1000"},
    {"JustBelowTenThousand", 9999.4L, 4, 4, "9999"},
    {"RoundsUpToTenThousand", 9999.5L, 4, 4, "1E0004"},
    {"FiveDigits", 12345.0L, 4, 4, "1.235E0004"},
    {"SixDigits", 123456.0L, 4, 4, "1.235E0005"},
    {"HalfUpAfterNearest", 1.2345L, 4, 4, "1.235"},
    {"NegativeHalfUp", -1234.5L, 4, 4, "-1235"},
    {"NegativeHalf", -0.5L, 4, 4, "-0.5"},
    {"Current", 0.01710053L, 4, 4, "0.0171"},
    {"SmallFixed", 0.001234L, 4, 4, "0.001234"},
    {"SmallestFixed", 0.0001L, 4, 4, "0.0001"},
    {"RoundsUpToSmallestFixed", 0.000099996L, 4, 4, "0.0001"},
    {"BelowSmallestFixed", 0.00009999L, 4, 4, "9.999E-0005"},
    {"SmallScientific", 1.234E-5L, 4, 4, "1.234E-0005"},
    {"Resistivity", 1.67E-8L, 4, 4, "1.67E-0008"},
    {"Micro", 1E-6L, 4, 4, "1E-0006"},
    {"Large", 1E20L, 4, 4, "1E0020"},
    {"Tiny", 1.5E-100L, 4, 4, "1.5E-0100"},
};

const FormatRow kLayoutRows[] = {
    {"NegativeShift", -0.2053L, 6, 6, "-0.2053"},
    {"FiveDecimals", 0.41266L, 6, 6, "0.41266"},
    {"RoundedToInteger", 123456.7L, 6, 6, "123457"},
    {"RoundsUpToMillion", 999999.5L, 6, 6, "1E6"},
    {"SevenDigits", 1234567.0L, 6, 6, "1.23457E6"},
    {"SmallFixedSixDigits", 0.000123456789L, 6, 6, "0.000123457"},
    {"SmallScientificSixDigits", 1.23456789E-5L, 6, 6, "1.23457E-5"},
};

const FormatRow kBoundaryRows[] = {
    {"NegativeZero", -0.0L, 4, 4, "0"},
    {"SmallestNormal", kSmallestNormal, 4, 4, "3.362E-4932"},
    {"NegativeSmallestNormal", -kSmallestNormal, 4, 4, "-3.362E-4932"},
    {"LargestDenormal", kSmallestNormal - kSmallestDenormal, 4, 4, "0"},
    {"NegativeDenormal", -kSmallestDenormal, 4, 4, "0"},
    {"Largest", kLargest, 4, 4, "1.19E4932"},
    {"NegativeLargest", -kLargest, 6, 6, "-1.18973E4932"},
    {"Infinity", kInfinity, 4, 4, "INF"},
    {"NegativeInfinity", -kInfinity, 4, 4, "-INF"},
    {"NotANumber", std::numeric_limits<long double>::quiet_NaN(), 4, 4, "NAN"},
    {"NegativeNotANumber", -std::numeric_limits<long double>::quiet_NaN(), 4, 4, "NAN"},
    // The first rounding to 18 digits gives 1.23450000000000000, which then rounds half up,
    // although the value itself lies below 1.2345.
    {"FirstRoundingTo18Digits", 1.2344999999999999999L, 4, 4, "1.235"},
    // The value just below 10 has 18 nines and then a 9: the first rounding already carries.
    {"CarryInTheFirstRounding", 0x1.3ffffffffffffffep+3L, 18, 4, "10"},
    {"CarryInTheFirstRoundingSmall", 0x1.3ffffffffffffffep+3L, 4, 4, "10"},
    // An exact tie at the 19th digit rounds to even in the first rounding.
    {"TieInTheFirstRoundingToEven", 1000000000000000015.0L, 18, 4, "1.00000000000000002E0018"},
    {"TieInTheFirstRoundingStaysEven", 1000000000000000005.0L, 18, 4, "1E0018"},
    {"PrecisionOneIsTwo", 1.23456L, 1, 4, "1.2"},
    {"PrecisionZeroIsTwo", 1.23456L, 0, 4, "1.2"},
    {"NegativePrecisionIsTwo", 1.23456L, -7, 4, "1.2"},
    {"PrecisionTwo", 0.333L, 2, 4, "0.33"},
    {"Precision18", 1.0L / 3, 18, 4, "0.333333333333333333"},
    {"Precision19Is18", 1.0L / 3, 19, 4, "0.333333333333333333"},
    {"Precision1000Is18", 1.0L / 3, 1000, 4, "0.333333333333333333"},
    {"FixedUpToPrecision18", 123456789012345678.0L, 18, 4, "123456789012345678"},
    {"ScientificAbovePrecision18", 1234567890123456789.0L, 18, 4, "1.23456789012345679E0018"},
    {"FixedWithZerosFilled", 1.2E17L, 18, 4, "120000000000000000"},
    {"ExponentDigitsZero", 1E5L, 4, 0, "1E5"},
    {"ExponentDigitsOne", 1E5L, 4, 1, "1E5"},
    {"ExponentDigitsTwo", 1E5L, 4, 2, "1E05"},
    {"ExponentDigitsThree", -1E5L, 4, 3, "-1E005"},
    {"ExponentDigitsFive", 1E5L, 4, 5, "1E5"},
    {"ExponentDigitsNegative", 1E5L, 4, -1, "1E5"},
    {"ExponentWiderThanPadding", 1.5E-100L, 4, 2, "1.5E-100"},
    {"NegativeExponentPadded", 2.5E-5L, 4, 3, "2.5E-005"},
    {"FourDigitExponent", 1E-4000L, 4, 4, "1E-4000"},
    // Rounding the largest value to 18 digits goes beyond it; ParseNumber rejects that text.
    {"Largest18Digits", kLargest, 18, 4, "1.18973149535723177E4932"},
    {"TenThousandIsScientific", 10000.0L, 4, 4, "1E0004"},
    {"Precision6FixedMillionBelow", 999999.4L, 6, 6, "999999"},
};

struct Separator {
  const char* name;
  char32_t code;
  std::string_view utf8;
};

void PrintTo(const Separator& separator, std::ostream* os) {
  *os << separator.name;
}

constexpr Separator kSeparators[] = {
    {"Point", '.', "."},
    {"Comma", ',', ","},
    {"ArabicSeparator", U'\u066B', "\u066B"},
};

using FormatCase = std::tuple<FormatRow, Separator>;

std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info) {
  return std::string(std::get<0>(info.param).name) + "With" + std::get<1>(info.param).name;
}

void ExpectFormat(const FormatRow& row, const Separator& separator) {
  std::string expected(row.expected);
  if (const auto point = expected.find('.'); point != std::string::npos) {
    expected.replace(point, 1, separator.utf8);
  }
  EXPECT_EQ(FormatGeneral(row.value, row.precision, row.exponent_digits, separator.code), expected);
}

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, WritesTheText) {
  ExpectFormat(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Results, FormatTable,
                         ::testing::Combine(::testing::ValuesIn(kResultRows),
                                            ::testing::ValuesIn(kSeparators)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Layout, FormatTable,
                         ::testing::Combine(::testing::ValuesIn(kLayoutRows),
                                            ::testing::ValuesIn(kSeparators)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Boundaries, FormatTable,
                         ::testing::Combine(::testing::ValuesIn(kBoundaryRows),
                                            ::testing::ValuesIn(kSeparators)),
                         CaseName);

std::vector<FormatRow> AllRows() {
  std::vector<FormatRow> rows;
  const std::span<const FormatRow> tables[] = {kResultRows, kLayoutRows, kBoundaryRows};
  for (const auto table : tables) {
    rows.insert(rows.end(), table.begin(), table.end());
  }
  return rows;
}

class FormatTableInRussianLocale : public InRussianLocale<::testing::TestWithParam<FormatCase>> {};

TEST_P(FormatTableInRussianLocale, WritesTheText) {
  ExpectFormat(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(AllRows, FormatTableInRussianLocale,
                         ::testing::Combine(::testing::ValuesIn(AllRows()),
                                            ::testing::Values(kSeparators[0], kSeparators[1])),
                         CaseName);

// Bit patterns that arithmetic never produces: with the explicit leading bit of the significand
// clear and a nonzero exponent the FPU takes them for invalid operands; with the bit set and a zero
// exponent (a pseudo-denormal) it reads them as the normal number of the same significand.
long double FromBits(std::uint64_t significand, std::uint16_t sign_exponent) {
  long double x = 0;
  std::memcpy(&x, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &sign_exponent, 2);
  return x;
}

TEST(FormatEncodings, PatternsTheFpuRejectsAreNan) {
  EXPECT_EQ(FormatGeneral(FromBits(0x4000000000000000, 0x3FFF), 4, 4, '.'), "NAN");  // unnormal
  EXPECT_EQ(FormatGeneral(FromBits(0x7E8BD20F773DF6FF, 0xBFF2), 4, 4, '.'), "NAN");
  EXPECT_EQ(FormatGeneral(FromBits(0, 0x7FFF), 4, 4, '.'), "NAN");  // pseudo-infinity
  EXPECT_EQ(FormatGeneral(FromBits(0x4000000000000000, 0x7FFF), 4, 4, '.'), "NAN");  // pseudo-NaN
}

TEST(FormatEncodings, PseudoDenormalsAreReadAsTheFpuReadsThem) {
  EXPECT_EQ(FormatGeneral(FromBits(0x8000000000000000, 0), 4, 4, '.'), "3.362E-4932");
  EXPECT_EQ(FormatGeneral(FromBits(0x8000200000000000, 0x8000), 6, 6, '.'), "-3.36212E-4932");
  const long double pseudo = FromBits(0xC000000000000000, 0);
  EXPECT_EQ(FormatGeneral(pseudo, 18, 4, '.'), FormatGeneral(1.5L * kSmallestNormal, 18, 4, '.'));
}

// Random normal values over the whole range, by their bits: a biased exponent from 1 to 32766 and
// a significand with its leading bit set.
class RandomValues : public ::testing::Test {
 protected:
  std::mt19937_64 random_{4932};

  long double NextNormal() {
    const std::uint64_t significand = random_() | (std::uint64_t{1} << 63);
    const auto exponent = static_cast<std::uint16_t>(
        std::uniform_int_distribution<int>(1, 32766)(random_) | (random_() % 2 == 0 ? 0 : 0x8000));
    long double x = 0;
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &exponent, 2);
    return x;
  }
};

// Against the exact expansion: nearest to 18 digits, then half up to the precision; the value of
// the text is that decimal, and scientific notation is used exactly when the decimal exponent is
// above the precision or below -3.
TEST_F(RandomValues, AgreeWithTheExactExpansion) {
  for (int i = 0; i < 400; ++i) {
    const long double x = NextNormal();
    const Decimal nearest =
        exact::RoundToDigits(exact::ExactValue(x), 18, exact::Rounding::kNearestEven);
    for (int precision : {2, 4, 6, 11, 17, 18}) {
      const Decimal expected = exact::RoundToDigits(nearest, precision, exact::Rounding::kHalfUp);
      const std::string text = FormatGeneral(x, precision, 4, '.');
      const auto read = exact::ReadFormattedText(text, ".");
      ASSERT_TRUE(read.has_value()) << text;
      EXPECT_EQ(read->negative, std::signbit(x)) << text;
      EXPECT_EQ(exact::Compare(read->magnitude, expected), 0)
          << text << " instead of " << exact::ScientificText(expected, ".");
      const long e = expected.Lead() + 1;
      EXPECT_EQ(text.find('E') != std::string::npos, e > precision || e < -3) << text;
    }
  }
}

// The decimal exponent of the first significant digit of |x|. The logarithm is off by far less
// than 1E-12 over the whole range, so its floor is right unless |x| lies that close to a power
// of ten; only then is the full expansion worth building.
long DecimalExponent(long double x) {
  const long double log = std::log10(std::fabs(x));
  const long double floor = std::floor(log);
  if (log - floor > 1E-12L && floor + 1 - log > 1E-12L)
    return static_cast<long>(floor);
  return exact::ExactValue(x).Lead();
}

// Written with 18 digits, a value reads back within one unit of its 18th digit.
TEST_F(RandomValues, EighteenDigitsReadBackWithinOneUnit) {
  for (int i = 0; i < 2000; ++i) {
    const long double x = NextNormal();
    const std::string text = FormatGeneral(x, 18, 4, '.');
    const long double y = ParseNumber(text, '.');
    const long double unit = std::pow(10.0L, DecimalExponent(x) - 17);
    EXPECT_LE(std::fabs(y - x), unit) << text;
  }
}

// The calculation reads the floating-point status flags after each step, the writing of results
// included, so formatting must leave the flags as it found them.
TEST(FormatFloatingPointState, RaisesNoFlags) {
  std::feclearexcept(FE_ALL_EXCEPT);
  for (long double x : {kLargest, kSmallestNormal, kSmallestDenormal, 0.1L, 1.67E-8L, kInfinity,
                        std::numeric_limits<long double>::quiet_NaN()}) {
    FormatGeneral(x, 4, 4, '.');
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << x;
  }
}

TEST(FormatFloatingPointState, RoundsToNearestInAnyMode) {
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    const std::string third = FormatGeneral(1.0L / 3, 18, 4, '.');
    const std::string two_thirds = FormatGeneral(-2.0L / 3, 18, 4, '.');
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(third, "0.333333333333333333") << mode;
    EXPECT_EQ(two_thirds, "-0.666666666666666667") << mode;
  }
}

}  // namespace
}  // namespace tessavar
