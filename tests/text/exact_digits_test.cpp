// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The exact integer path of FormatGeneral's first rounding, 18 significant digits to nearest with
// ties to even, against std::to_chars on the same values and against exact decimal expansions.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "exact_decimal.h"
#include "text/detail/conversion_internals.h"
#include "text/detail/exact_nearest_digits.h"
#include "text/detail/extended_bits.h"
#include "text/format_general.h"
#include "text/parse_number.h"

namespace tessavar {
namespace {

using conversion_internals::NearestDigitsByLibrary;
using exact::Decimal;

__extension__ typedef unsigned __int128 Wide;

// Binary exponents whose binades lie wholly within the magnitudes the exact path takes, from
// 10^-38 up to 10^45: 2^-126 is about 1.2E-38, 2^149 about 7.1E44.
constexpr int kLowestCoveredExponent = -126;
constexpr int kHighestCoveredExponent = 148;

long double Normal(std::uint64_t significand, int exponent) {
  return ExtendedOf(
      {significand | std::uint64_t{1} << 63, static_cast<std::uint16_t>(exponent + kExtendedBias)});
}

int BinaryExponent(long double x) {
  return (BitsOf(x).sign_exponent & kExtendedExponentMask) - kExtendedBias;
}

// 0.D * 10^E as an exact decimal.
Decimal ValueOf(const Digits& d) {
  return exact::MakeDecimal(std::to_string(d.significand), d.exponent - d.count);
}

std::string Show(const Digits& d) {
  return std::to_string(d.significand) + " E" + std::to_string(d.exponent);
}

// The exact path against the library and, when `reference` is set, against the exact expansion
// of the value rounded to 18 digits, ties to even.
::testing::AssertionResult AgreeOn(long double x, bool reference) {
  const std::optional<Digits> fast = ExactNearestDigits(BitsOf(x));
  if (!fast) {
    return ::testing::AssertionFailure() << "not taken";
  }
  const Digits slow = NearestDigitsByLibrary(x);
  if (fast->significand != slow.significand || fast->count != slow.count ||
      fast->exponent != slow.exponent) {
    return ::testing::AssertionFailure() << Show(*fast) << " instead of " << Show(slow);
  }
  if (reference) {
    const Decimal nearest =
        exact::RoundToDigits(exact::ExactValue(x), 18, exact::Rounding::kNearestEven);
    if (exact::Compare(ValueOf(*fast), nearest) != 0) {
      return ::testing::AssertionFailure()
             << Show(*fast) << " instead of " << exact::ScientificText(nearest, ".");
    }
  }
  return ::testing::AssertionSuccess();
}

// Random values of every binade from about 1E-40 to 1E46: the exact path takes each one inside
// the covered binades, and whatever it takes agrees with the library.
TEST(ExactDigits, RandomValuesAgreeWithTheLibrary) {
  std::mt19937_64 random(1146);
  std::uniform_int_distribution<int> exponent(-133, 153);
  int taken = 0;
  constexpr int kValues = 2000000;
  for (int i = 0; i < kValues; ++i) {
    const long double x = Normal(random(), exponent(random));
    const int e = BinaryExponent(x);
    if (!ExactNearestDigits(BitsOf(x))) {
      ASSERT_FALSE(e >= kLowestCoveredExponent && e <= kHighestCoveredExponent) << x;
      continue;
    }
    ++taken;
    ASSERT_TRUE(AgreeOn(x, i % 100 == 0)) << std::hexfloat << x;
  }
  EXPECT_GT(taken, kValues * 9 / 10);
}

// Values next to the midpoint between two 18-digit neighbours, where the fraction of the scaled
// value is within a few units of 2^-64 of one half: the nearest extended values to
// d1...d18 5 * 10^n and their neighbours two steps either way.
TEST(ExactDigits, ValuesBesideMidpointsOfTheEighteenthDigit) {
  std::mt19937_64 random(9999);
  std::uniform_int_distribution<std::uint64_t> digits(100000000000000000, 999999999999999999);
  std::uniform_int_distribution<int> lead(-37, 44);
  for (int i = 0; i < 20000; ++i) {
    const Decimal midpoint =
        exact::MakeDecimal(std::to_string(digits(random)) + "5", lead(random) - 18);
    const std::optional<long double> nearest =
        conversion_internals::TryParseNumberByLibrary(exact::ScientificText(midpoint, "."), '.');
    ASSERT_TRUE(nearest.has_value());
    long double x = std::nextafter(std::nextafter(*nearest, 0.0L), 0.0L);
    for (int step = 0; step < 5; ++step, x = std::nextafter(x, 1E50L)) {
      ASSERT_TRUE(AgreeOn(x, i % 20 == 0)) << exact::ScientificText(midpoint, ".") << " " << step;
    }
  }
}

// Values exactly halfway, which round to the even neighbour: integers of 19 digits ending in 5
// below 2^64, and odd multiples c * 2^-q with 19 significant digits, whose expansion ends in 5 at
// the q-th place after the point.
TEST(ExactDigits, ExactTiesGoToEven) {
  std::mt19937_64 random(55);
  int ties = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t n = std::uniform_int_distribution<std::uint64_t>(
                                100000000000000000, 1844674407370955161)(random) *
                                10 +
                            5;
    ASSERT_TRUE(AgreeOn(static_cast<long double>(n), true)) << n;
    ++ties;
  }
  for (int q = 1; q <= 30; ++q) {
    // The leading digit at 10^(18 - q): c from 10^(18-q) * 2^q up to ten times that.
    const int lead = 18 - q;
    auto bound = [&](int power) {
      Wide p = Wide{1} << q;
      for (int k = 0; k < power; ++k) {
        p *= 10;
      }
      Wide divisor = 1;
      for (int k = 0; k < -power; ++k) {
        divisor *= 10;
      }
      return (p + divisor - 1) / divisor;  // ceil(2^q * 10^power)
    };
    const Wide low = bound(lead);
    const Wide high = bound(lead + 1);  // exclusive
    for (int k = 0; k < 50 && low < high; ++k) {
      const Wide c = (low + Wide{random()} % (high - low)) | 1;
      if (c >= high) {
        continue;
      }
      const long double x = std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(c)), -q);
      const Decimal value = exact::ExactValue(x);
      ASSERT_EQ(value.digits.size(), 19u) << q;
      ASSERT_EQ(value.digits.back(), '5') << q;
      ASSERT_TRUE(AgreeOn(x, true)) << exact::ScientificText(value, ".");
      ++ties;
    }
  }
  EXPECT_GT(ties, 2500);
}

// Where the first guess of the decimal exponent is one short: the ends of every covered binade and
// the extended values around every power of ten in the range, where t reaches 10^18 or the
// rounding carries into a new decade.
TEST(ExactDigits, EndsOfBinadesAndDecades) {
  for (int e = kLowestCoveredExponent; e <= kHighestCoveredExponent; ++e) {
    EXPECT_TRUE(AgreeOn(Normal(0, e), true)) << e;
    EXPECT_TRUE(AgreeOn(Normal(~std::uint64_t{0}, e), true)) << e;
  }
  for (int n = -37; n <= 44; ++n) {
    const std::optional<long double> power =
        conversion_internals::TryParseNumberByLibrary("1E" + std::to_string(n), '.');
    ASSERT_TRUE(power.has_value());
    long double x = *power;
    for (int step = 0; step < 40; ++step) {
      x = std::nextafter(x, 0.0L);
    }
    for (int step = 0; step < 80; ++step, x = std::nextafter(x, 1E50L)) {
      EXPECT_TRUE(AgreeOn(x, step % 10 == 0)) << "1E" << n << " " << step;
    }
  }
}

// Beyond 10^-38 and 10^45 the exact path declines and the library gives the digits.
TEST(ExactDigits, OutsideTheRangeTheLibraryDecides) {
  for (long double x : {std::numeric_limits<long double>::min(), 1E-39L, 1E46L, 1E300L,
                        std::numeric_limits<long double>::max()}) {
    EXPECT_FALSE(ExactNearestDigits(BitsOf(x)).has_value()) << x;
  }
}

// The whole formatting of values on the exact path runs no floating-point operation: with every
// exception unmasked nothing traps, and flags raised before stay as they were.
TEST(ExactDigitsFloatingPointState, NeitherTrapsNorTouchesTheFlags) {
  constexpr long double kValues[] = {229.1831L, 0.01710053L, 5.458007E-6L, -8.166561L, 1.0L / 3};
  std::string texts[std::size(kValues)];
  std::feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_ALL_EXCEPT);
  for (std::size_t i = 0; i < std::size(kValues); ++i) {
    texts[i] = FormatGeneral(kValues[i], 4, 4, '.');
  }
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(texts[0], "229.2");
  EXPECT_EQ(texts[1], "0.0171");
  EXPECT_EQ(texts[2], "5.458E-0006");
  EXPECT_EQ(texts[3], "-8.167");
  EXPECT_EQ(texts[4], "0.3333");
  for (int flags : {FE_INEXACT, FE_DIVBYZERO | FE_OVERFLOW, FE_INVALID | FE_UNDERFLOW}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(flags);
    const int before = std::fetestexcept(FE_ALL_EXCEPT);
    ASSERT_EQ(before & flags, flags);
    for (long double x : kValues) {
      FormatGeneral(x, 6, 6, ',');
      EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), before) << x;
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace tessavar
