// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

// Exact decimal arithmetic on extended values, as a reference independent of the conversions
// under test: every finite 80-bit value is m * 2^e with integer m and e, which is exactly
// m * 5^-e * 10^e, so its full decimal expansion comes from integer multiplication alone.
namespace tessavar::exact {

// A non-negative decimal number `digits` * 10^`exponent`, with neither leading nor trailing zeros
// in `digits` (empty for zero).
struct Decimal {
  std::string digits;
  long exponent = 0;

  bool IsZero() const { return digits.empty(); }
  // Decimal exponent of the first significant digit: 10^Lead() <= value < 10^(Lead() + 1).
  long Lead() const { return exponent + static_cast<long>(digits.size()) - 1; }
};

// Builds a Decimal from any digit string, dropping leading and trailing zeros.
Decimal MakeDecimal(std::string_view digits, long exponent);

// The exact magnitude of a finite value.
Decimal ExactValue(long double x);

// The exact midpoint between two finite non-negative values.
Decimal ExactMidpoint(long double a, long double b);

// The exact midpoint between the largest finite value and 2^16384: values from there up round to
// infinity.
Decimal OverflowThreshold();

// -1, 0 or +1 as a < b, a == b, a > b.
int Compare(const Decimal& a, const Decimal& b);

enum class Rounding { kNearestEven, kHalfUp };

// `x` rounded to `count` significant digits.
Decimal RoundToDigits(const Decimal& x, int count, Rounding rounding);

// "d<separator>ddd...E<lead>", or "d" and "E<lead>" alone for a single digit; "0" for zero.
std::string ScientificText(const Decimal& x, std::string_view separator);

// A strict reader of texts of the form [-]digits[<separator>digits][E[-]digits], as the general
// format writes them; nothing for any other text.
struct SignedDecimal {
  bool negative = false;
  Decimal magnitude;
};
std::optional<SignedDecimal> ReadFormattedText(std::string_view text, std::string_view separator);

// Whether the last bit of the 64-bit significand is 0 (0 counts as even).
bool HasEvenSignificand(long double x);

// Checks that `result` is the correctly rounded extended value of the non-negative decimal `x`
// (ties to even), or that `x` rounds beyond the largest finite value when `result` is empty.
::testing::AssertionResult IsCorrectlyRounded(const Decimal& x, std::optional<long double> result);

}  // namespace tessavar::exact
