// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "text/exact_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "text/parse_number.h"

namespace tessavar {
namespace {

TEST(ExactText, ShortTextsStayShort) {
  EXPECT_EQ(ExactText(0.4106L, '.'), "0.4106");
  EXPECT_EQ(ExactText(-1, '.'), "-1");
  EXPECT_EQ(ExactText(1.67E-8L, ','), "1,67E-08");
  EXPECT_EQ(ExactText(0.5L, U'٫'), "0٫5");
}

// Values with all 64 bits of the significand used, across the exponent range and both signs,
// read back bit for bit; the nearest neighbours of each stay distinct.
TEST(ExactText, EveryValueSurvivesTheRoundTrip) {
  std::mt19937_64 random(22);
  std::uniform_real_distribution<double> exponent(-300, 300);
  for (int i = 0; i < 20000; ++i) {
    const long double v = std::pow(10.0L, static_cast<long double>(exponent(random))) *
                          (i % 2 ? -1 : 1) * (1 + static_cast<long double>(random()) / 0x1p64L);
    for (long double x : {v, std::nextafter(v, 0.0L)}) {
      const std::string text = ExactText(x, '.');
      const std::optional<long double> back = TryParseNumber(text, '.');
      ASSERT_TRUE(back.has_value()) << text;
      ASSERT_EQ(*back, x) << text;
    }
  }
  const long double third = 1.0L / 3;
  EXPECT_EQ(TryParseNumber(ExactText(third, ','), ','), third);
  EXPECT_EQ(TryParseNumber(ExactText(std::numeric_limits<long double>::max(), '.'), '.'),
            std::numeric_limits<long double>::max());
}

// Every separator reads back: ASCII, two-, three- and four-byte ones, the last scalar values
// before and after the surrogates and at the top, and codes that are no scalar value at all
// (surrogates, beyond U+10FFFF), which both directions take as ".".
TEST(ExactText, EverySeparatorReadsBack) {
  const long double third = 1.0L / 3;
  for (char32_t separator :
       {U'.', U',', U'\u00B7', U'\u066B', U'\uD7FF', U'\uE000', U'\U0001D7CE', U'\U0010FFFF',
        char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
    for (long double value : {third, -2.5E-300L, 0.4106L}) {
      const std::string text = ExactText(value, separator);
      EXPECT_EQ(TryParseNumber(text, separator), value)
          << "U+" << std::hex << static_cast<unsigned long>(separator) << ": " << text;
    }
  }
  // A code that is no scalar value is spelled as the ASCII full stop, never as bytes that are
  // no UTF-8.
  EXPECT_EQ(ExactText(0.5L, char32_t{0xD800}), "0.5");
  EXPECT_EQ(ExactText(0.5L, char32_t{0x110000}), "0.5");
  EXPECT_EQ(ExactText(0.5L, U'\U0010FFFF'),
            "0\xF4\x8F\xBF\xBF"
            "5");
}

}  // namespace
}  // namespace tessavar
