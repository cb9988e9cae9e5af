// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The exact integer path of ParseNumber, which takes texts of up to 19 significant digits with a
// decimal exponent of magnitude up to 27, against the C library's conversion of the same texts and
// against exact decimal expansions of the values around the result.

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "exact_decimal.h"
#include "text/detail/conversion_internals.h"
#include "text/parse_number.h"

namespace tessavar {
namespace {

using conversion_internals::ParsesExactly;
using conversion_internals::TryParseNumberByLibrary;
using exact::Decimal;

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kTenTo19 = 10000000000000000000u;

bool SameBits(std::optional<long double> a, std::optional<long double> b) {
  if (a.has_value() != b.has_value()) {
    return false;
  }
  return !a || std::memcmp(&*a, &*b, 10) == 0;
}

Wide Power(Wide base, int n) {
  Wide p = 1;
  while (n-- > 0) {
    p *= base;
  }
  return p;
}

// The correctly rounded value of a non-negative decimal by the exact reference, for a result that
// may carry a sign.
::testing::AssertionResult RoundsCorrectly(const Decimal& x, long double result) {
  return exact::IsCorrectlyRounded(x, std::fabs(result));
}

struct Separator {
  char32_t code;
  std::string_view utf8;
};

constexpr Separator kSeparators[] = {{'.', "."}, {',', ","}, {U'\u066B', "\u066B"}};

// Random texts of 1 to 19 significant digits whose last significant digit has a decimal exponent
// from -40 to 40, written every way the syntax allows: leading and trailing zeros, the separator
// anywhere or nowhere, an exponent or none, a sign or none, blanks around.
class RandomShortText {
 public:
  std::string text;
  char32_t separator = '.';
  std::string digits;  // the significant digits
  int tail = 0;        // decimal exponent of the last of them
  bool negative = false;

  void Next(std::mt19937_64& random) {
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int count = 1 + below(19);
    digits.assign(static_cast<std::size_t>(count), '0');
    for (char& d : digits) {
      d = static_cast<char>('0' + below(10));
    }
    digits.front() = static_cast<char>('1' + below(9));
    digits.back() = static_cast<char>('1' + below(9));
    tail = below(81) - 40;
    negative = below(2) == 0;
    const Separator& s = kSeparators[below(3)];
    separator = s.code;

    const std::string all =
        std::string(below(3) == 0 ? below(4) : 0, '0') + digits + std::string(below(4), '0');
    const int trailing_zeros = static_cast<int>(all.size() - all.find_last_not_of('0') - 1);
    const int split = below(static_cast<int>(all.size()) + 1);
    const int fraction_digits = static_cast<int>(all.size()) - split;
    const int exponent = tail - trailing_zeros + fraction_digits;

    text.clear();
    if (below(4) == 0) {
      text += " \t";
    }
    if (negative) {
      text += '-';
    } else if (below(4) == 0) {
      text += '+';
    }
    text.append(all, 0, static_cast<std::size_t>(split));
    if (fraction_digits > 0 || below(2) == 0) {
      text.append(s.utf8).append(all, static_cast<std::size_t>(split));
    }
    if (exponent != 0 || below(2) == 0) {
      text += below(2) == 0 ? 'E' : 'e';
      if (exponent < 0) {
        text += '-';
      } else if (below(2) == 0) {
        text += '+';
      }
      text += std::to_string(std::abs(exponent));
    }
    if (below(4) == 0) {
      text += "\r\n";
    }
  }
};

TEST(ExactParse, RandomShortTextsAgreeWithTheLibrary) {
  std::mt19937_64 random(190027);
  RandomShortText t;
  int exact_count = 0;
  constexpr int kTexts = 2000000;
  for (int i = 0; i < kTexts; ++i) {
    t.Next(random);
    const bool short_form = t.tail >= -27 && t.tail <= 27;  // every text has at most 19 digits
    ASSERT_EQ(ParsesExactly(t.text, t.separator), short_form) << t.text;
    exact_count += short_form ? 1 : 0;
    const std::optional<long double> result = TryParseNumber(t.text, t.separator);
    ASSERT_TRUE(result.has_value()) << t.text;
    ASSERT_TRUE(SameBits(result, TryParseNumberByLibrary(t.text, t.separator))) << t.text;
    ASSERT_EQ(std::signbit(*result), t.negative) << t.text;
    if (i % 500 == 0) {
      ASSERT_TRUE(RoundsCorrectly(exact::MakeDecimal(t.digits, t.tail), *result)) << t.text;
    }
  }
  // About 55 of every 81 exponents are within reach of the exact path.
  EXPECT_GT(exact_count, kTexts / 2);
}

// m * 10^e with e > 0 is exactly halfway between two extended values when the product m * 5^e has
// 64 + s bits whose last s are 100...0: with 5^e odd that fixes m modulo 2^s. One more or one less
// in the last bit puts the value just beside the midpoint. Such m are found for every exponent and
// every number of dropped bits that 19 digits allow.
TEST(ExactParse, MidpointsOfLargeProductsRoundToEven) {
  std::mt19937_64 random(2718);
  int midpoints = 0;
  for (int e = 1; e <= 27; ++e) {
    const Wide five = Power(5, e);
    // The inverse of 5^e modulo 2^64 by Newton's iteration; each step doubles the correct bits.
    std::uint64_t inverse = static_cast<std::uint64_t>(five);
    for (int step = 0; step < 6; ++step) {
      inverse *= 2 - static_cast<std::uint64_t>(five) * inverse;
    }
    for (int s = 1; s < 64; ++s) {
      const Wide low = ((Wide{1} << (63 + s)) + five - 1) / five;
      const Wide high = std::min<Wide>(((Wide{1} << (64 + s)) - 1) / five, kTenTo19 - 1);
      if (low > high) {
        break;
      }
      const std::uint64_t mask = (std::uint64_t{1} << s) - 1;
      const std::uint64_t half = std::uint64_t{1} << (s - 1);
      for (const std::uint64_t target : {half, half + 1, half - 1}) {
        const std::uint64_t residue = (target * inverse) & mask;
        // Some m = residue + q * 2^s in [low, high], chosen at random when there are several.
        const Wide first = low + ((residue - static_cast<std::uint64_t>(low)) & mask);
        if (first > high) {
          continue;
        }
        const Wide choices = (high - first) / (Wide{1} << s) + 1;
        const Wide m = first + (Wide{random()} % choices) * (Wide{1} << s);
        ASSERT_EQ(static_cast<std::uint64_t>(m * five) & mask, target & mask);
        const std::string digits = std::to_string(static_cast<std::uint64_t>(m));
        const std::string text = digits + "E" + std::to_string(e);
        ASSERT_TRUE(ParsesExactly(text, '.')) << text;
        const std::optional<long double> result = TryParseNumber(text, '.');
        ASSERT_TRUE(result.has_value()) << text;
        EXPECT_TRUE(RoundsCorrectly(exact::MakeDecimal(digits, e), *result)) << text;
        EXPECT_TRUE(SameBits(result, TryParseNumberByLibrary(text, '.'))) << text;
        midpoints += target == half ? 1 : 0;
      }
    }
  }
  EXPECT_GT(midpoints, 100);
}

// m / 10^j is never exactly halfway between two extended values (the midpoint would need 5^j to
// divide m, and then the quotient is exact), but it comes as close as one part in 2 * 5^j of the
// spacing: with v = m / 10^j in [2^E, 2^(E+1)) and Q = 64 - E - j, v is at a midpoint when
// m * 2^Q / 5^j is odd, so m * 2^(Q-1) = (5^j +- 1) / 2 modulo 5^j puts it just beside one.
TEST(ExactParse, QuotientsNextToMidpointsRoundCorrectly) {
  std::mt19937_64 random(314159);
  int texts = 0;
  for (int j = 1; j <= 27; ++j) {
    const Wide five = Power(5, j);
    const Wide ten = Power(10, j);
    const Wide half_inverse = (five + 1) / 2;  // the inverse of 2 modulo 5^j
    for (int e = -j; e < 64; ++e) {
      // m from ceil(10^j * 2^E) to ceil(10^j * 2^(E+1)) - 1, and below 10^19.
      auto scaled = [&](int power) {
        return power >= 0 ? ten << power : (ten + (Wide{1} << -power) - 1) >> -power;
      };
      if (e + 1 >= 0 && ten > (Wide{kTenTo19} >> (e + 1))) {
        break;
      }
      const Wide low = scaled(e);
      const Wide high = std::min<Wide>(scaled(e + 1) - 1, kTenTo19 - 1);
      if (low == 0 || low > high) {
        continue;
      }
      const int q = 64 - e - j;
      Wide inverse = 1;  // 2^-(q-1) modulo 5^j
      for (int i = 0; i < q - 1; ++i) {
        inverse = inverse * half_inverse % five;
      }
      for (const Wide target : {(five - 1) / 2, (five + 1) / 2}) {
        const Wide residue = target * inverse % five;
        const Wide first = low + (residue + five - low % five) % five;
        if (first > high) {
          continue;
        }
        const Wide m = first + (Wide{random()} % ((high - first) / five + 1)) * five;
        const std::string digits = std::to_string(static_cast<std::uint64_t>(m));
        const std::string text = digits + "E-" + std::to_string(j);
        ASSERT_TRUE(ParsesExactly(text, '.')) << text;
        const std::optional<long double> result = TryParseNumber(text, '.');
        ASSERT_TRUE(result.has_value()) << text;
        ASSERT_TRUE(std::ldexp(1.0L, e) <= *result && *result <= std::ldexp(1.0L, e + 1)) << text;
        EXPECT_TRUE(RoundsCorrectly(exact::MakeDecimal(digits, -j), *result)) << text;
        EXPECT_TRUE(SameBits(result, TryParseNumberByLibrary(text, '.'))) << text;
        ++texts;
      }
    }
  }
  EXPECT_GT(texts, 1000);
}

// The edges of the exact path: the longest digit strings, the largest exponents either way, and
// the first texts beyond, which the library converts.
TEST(ExactParse, EdgesOfTheExactPath) {
  struct Row {
    std::string_view text;
    bool exact;
  };
  const Row rows[] = {
      {"9999999999999999999", true},
      {"9999999999999999999E27", true},
      {"9999999999999999999E-27", true},
      {"9223372036854775809", true},
      {"1E27", true},
      {"1E-27", true},
      {"0.000000000000000000000000001", true},
      {"1000000000000000000000000000", true},
      {"12345678901234567891", false},
      {"1.2345678901234567891", false},
      {"10000000000000000000000000000", false},
      {"1E28", false},
      {"1E-28", false},
      {"1.67E-8", true},
      {"0.99", true},
      {"8700", true},
      {"-1", true},
      {"0", false},
      {"1E500", false},
      {"1E-500", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ParsesExactly(row.text, '.'), row.exact) << row.text;
    const std::optional<long double> result = TryParseNumber(row.text, '.');
    ASSERT_TRUE(result.has_value()) << row.text;
    EXPECT_TRUE(SameBits(result, TryParseNumberByLibrary(row.text, '.'))) << row.text;
  }
}

// The exact path runs no floating-point operation: with every exception unmasked, an inexact
// result, the commonest flag of all, would trap at once. Flags raised before stay as they were.
TEST(ExactParseFloatingPointState, NeitherTrapsNorTouchesTheFlags) {
  constexpr std::string_view kTexts[] = {
      "0.99", "1.67E-8", "8700", "-1", "0.1", "3E27", "9999999999999999999E-27"};
  long double results[std::size(kTexts)];
  std::feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_ALL_EXCEPT);
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    results[i] = ParseNumber(kTexts[i], '.');
  }
  fedisableexcept(FE_ALL_EXCEPT);
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    EXPECT_TRUE(SameBits(results[i], TryParseNumberByLibrary(kTexts[i], '.'))) << kTexts[i];
  }
  for (int flags : {0, FE_INEXACT, FE_DIVBYZERO | FE_OVERFLOW, FE_INVALID | FE_UNDERFLOW}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(flags);
    const int before = std::fetestexcept(FE_ALL_EXCEPT);
    ASSERT_EQ(before & flags, flags);
    for (std::string_view text : kTexts) {
      ParseNumber(text, '.');
      EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), before) << text;
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace tessavar
