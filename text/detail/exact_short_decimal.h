// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <bit>
#include <cstdint>

#include "text/detail/extended_bits.h"
#include "text/detail/powers_of_five.h"

namespace tessavar {

// Nearly every text typed into a field has a few significant digits and a small exponent. Such a
// number m * 10^e with m below 2^64 (any 19 digits) and |e| <= 27 is converted here in integers,
// exactly: 10^e = 5^e * 2^e with 5^|e| below 2^64, so for e >= 0 the value is the 128-bit product
// m * 5^e times 2^e, and for e < 0 it is the quotient of m and 5^-e times 2^e, which a 128-by-64
// bit division gives to 64 bits with its exact remainder. Either way every bit beyond the 64 kept
// is known, so rounding to nearest with ties to even is decided exactly, as the C library decides
// it. No floating-point operation runs: no status flag can be raised and the caller's rounding
// mode plays no part, so none of the environment has to be saved and restored, which costs more
// than the conversion itself. The results lie between 10^-27 and 10^46, far inside the normal
// range.
constexpr int kShortDecimalDigits = 19;
constexpr int kShortDecimalMaxExponent = kMaxFivePower64;

namespace short_decimal {

// The extended value (-1)^negative * significand * 2^(exponent - 63), with the leading bit of
// `significand` set, after adding one unit in the last place when `roundUp`; a carry out of the
// significand moves to the exponent.
inline long double Compose(bool negative, std::uint64_t significand, int exponent,
                           bool roundUp) noexcept {
  if (roundUp && ++significand == 0) {
    significand = std::uint64_t{1} << 63;
    ++exponent;
  }
  const auto biased = static_cast<std::uint16_t>(exponent + kExtendedBias);
  return ExtendedOf({significand, static_cast<std::uint16_t>(
                                      biased | (negative ? kExtendedSignBit : std::uint16_t{0}))});
}

// Quotient and remainder of a 128-bit dividend whose high half is below the 64-bit divisor, so that
// the quotient fits 64 bits: one divq. The generic 128-bit division of the run-time library
// reaches the same instruction only after a call and tests that cost as much again.
struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

inline QuotientRemainder Divide(Uint128 dividend, std::uint64_t divisor) noexcept {
  std::uint64_t quotient;
  std::uint64_t remainder;
  asm("divq %[divisor]"
      : "=a"(quotient), "=d"(remainder)
      : [divisor] "rm"(divisor), "a"(static_cast<std::uint64_t>(dividend)),
        "d"(static_cast<std::uint64_t>(dividend >> 64))
      : "cc");
  return {quotient, remainder};
}

}  // namespace short_decimal

// m * 10^e rounded to the nearest extended value, ties to even, for 1 <= m < 2^64 and
// |e| <= kShortDecimalMaxExponent.
inline long double ExactShortDecimal(bool negative, std::uint64_t m, int e) noexcept {
  using short_decimal::Compose;
  if (e >= 0) {
    const Uint128 product = Uint128{m} * kPowersOfFive[e];  // below 2^64 * 2^63
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    if (high == 0) {
      const int zeros = std::countl_zero(low);
      return Compose(negative, low << zeros, 63 - zeros + e, false);
    }
    const int extra = 64 - std::countl_zero(high);  // bits below the 64 kept, 1 to 63
    const auto kept = static_cast<std::uint64_t>(product >> extra);
    const Uint128 dropped = product & ((Uint128{1} << extra) - 1);
    const Uint128 half = Uint128{1} << (extra - 1);
    const bool up = dropped > half || (dropped == half && (kept & 1) != 0);
    return Compose(negative, kept, 63 + extra + e, up);
  }

  // m / 10^j = (m' / d') * 2^(dZeros - mZeros - j) with m' and d' = 5^j shifted to have their
  // leading bit at bit 63. m' / d' lies in (1/2, 2); m' * 2^63 or m' * 2^64 divided by d' gives a
  // quotient with exactly 64 bits, the high half of the dividend staying below d'.
  const int j = -e;
  const auto five = static_cast<std::uint64_t>(kPowersOfFive[j]);
  const int mZeros = std::countl_zero(m);
  const int dZeros = std::countl_zero(five);
  const std::uint64_t mNormal = m << mZeros;
  const std::uint64_t dNormal = five << dZeros;
  int exponent = dZeros - mZeros - j;
  Uint128 dividend = Uint128{mNormal} << 63;
  if (mNormal < dNormal) {
    dividend <<= 1;
    --exponent;
  }
  const auto [quotient, remainder] = short_decimal::Divide(dividend, dNormal);
  // Compared with half the divisor without doubling the remainder, which could overflow.
  const std::uint64_t rest = dNormal - remainder;
  const bool up = remainder > rest || (remainder == rest && (quotient & 1) != 0);
  return Compose(negative, quotient, exponent, up);
}

}  // namespace tessavar
