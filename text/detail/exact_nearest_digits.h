// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "text/detail/extended_bits.h"
#include "text/detail/powers_of_five.h"

namespace tessavar {

// The magnitude as the digit string D of `significand` (`count` digits, the first not 0) and the
// decimal exponent E of 0.D * 10^E.
struct Digits {
  std::uint64_t significand;
  int count;
  int exponent;
};

constexpr int kNearestDigits = 18;

namespace nearest_digits {

constexpr std::uint64_t kLow = 100000000000000000;    // 10^17: the smallest 18-digit integer
constexpr std::uint64_t kHigh = 1000000000000000000;  // 10^18

// floor(b * log10(2)) for |b| up to 1650 or so, far beyond the exponents used here.
constexpr int FloorLog10OfPowerOfTwo(int b) noexcept {
  return (b * 78913) >> 18;
}

// floor(t) of a non-negative t and where t's fraction lies against one half: -1 below, 0 at,
// +1 above.
struct Scaled {
  std::uint64_t whole;
  int fractionAgainstHalf;
  bool fits;  // false when floor(t) needs more than 64 bits
};

// t = s * 10^k * 2^b for 0 <= k <= kMaxFivePower128: the product s * 5^k, up to 192 bits, shifted
// right by -(b + k) bits.
inline Scaled ScaleUp(std::uint64_t s, int b, int k) noexcept {
  const Uint128 five = kPowersOfFive[k];
  const Uint128 low = Uint128{s} * static_cast<std::uint64_t>(five);
  const Uint128 high = Uint128{s} * static_cast<std::uint64_t>(five >> 64);
  const Uint128 middle = (low >> 64) + static_cast<std::uint64_t>(high);
  const std::uint64_t word[4] = {
      static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
      static_cast<std::uint64_t>(middle >> 64) + static_cast<std::uint64_t>(high >> 64), 0};
  const int shift = -(b + k);
  // The product has at least 64 bits and t below 10^19 at most 64, so 0 < shift < 192 and the
  // whole part fits 64 bits for every magnitude that can reach here; the checks only guard that.
  const int length = word[2] != 0   ? 192 - std::countl_zero(word[2])
                     : word[1] != 0 ? 128 - std::countl_zero(word[1])
                                    : 64 - std::countl_zero(word[0]);
  if (shift <= 0 || shift >= 192 || length > shift + 64) {
    return {0, 0, false};
  }
  const int index = shift / 64;
  const int offset = shift % 64;
  const std::uint64_t whole =
      offset == 0 ? word[index] : (word[index] >> offset) | (word[index + 1] << (64 - offset));
  const int halfBit = shift - 1;
  const bool half = ((word[halfBit / 64] >> (halfBit % 64)) & 1) != 0;
  bool belowHalf = false;  // any bit under the half bit
  for (int i = 0; i < halfBit / 64; ++i) {
    belowHalf = belowHalf || word[i] != 0;
  }
  const int rest = halfBit % 64;
  belowHalf = belowHalf || (rest != 0 && (word[halfBit / 64] << (64 - rest)) != 0);
  return {whole, !half ? -1 : (belowHalf ? 1 : 0), true};
}

// t = s * 10^-j * 2^b for 1 <= j <= kMaxFivePower64: s * 2^b divided by 5^j with its remainder.
inline Scaled ScaleDown(std::uint64_t s, int b, int j) noexcept {
  const auto five = static_cast<std::uint64_t>(kPowersOfFive[j]);
  const int shift = b - j;
  Uint128 dividend = s;
  Uint128 divisor = five;
  if (shift >= 0) {
    if (shift > 63) {
      return {0, 0, false};
    }
    dividend <<= shift;
  } else {
    if (shift < -63) {
      return {0, 0, false};
    }
    divisor <<= -shift;
  }
  const Uint128 whole = dividend / divisor;
  if (whole >> 64 != 0) {
    return {0, 0, false};
  }
  const Uint128 remainder = dividend - whole * divisor;
  const Uint128 rest = divisor - remainder;
  return {static_cast<std::uint64_t>(whole), remainder < rest ? -1 : (remainder == rest ? 0 : 1),
          true};
}

}  // namespace nearest_digits

// The 18 significant digits of a positive normal magnitude, given by its bits, rounded to nearest
// with exact ties to even, computed exactly in integers for magnitudes from 10^-38 up to 10^45;
// nothing outside that range. With E10 the decimal exponent of the leading digit and k = 17 - E10,
// t = magnitude * 10^k lies in [10^17, 10^18), and the digits are t rounded to an integer. The
// magnitude is s * 2^b with a 64-bit s, and 10^k = 5^k * 2^k with 5^k below 2^128 for k <= 55 and
// below 2^64 for -k <= 27, so t is an integer product or quotient shifted by a power of two, and
// its fraction is compared with one half exactly: no floating-point operation, no flag, no
// dependence on the rounding mode. E10 is first taken as floor(log10(2^e)) for the binary exponent
// e, which is E10 or one less; when that makes t reach 10^18 the next exponent is tried.
inline std::optional<Digits> ExactNearestDigits(ExtendedBits bits) noexcept {
  using namespace nearest_digits;
  const int e = (bits.sign_exponent & kExtendedExponentMask) - kExtendedBias;
  const int b = e - 63;
  const int guess = FloorLog10OfPowerOfTwo(e);
  for (int lead = guess; lead <= guess + 1; ++lead) {
    const int k = kNearestDigits - 1 - lead;
    if (k > kMaxFivePower128 || -k > kMaxFivePower64) {
      return std::nullopt;
    }
    const Scaled t = k >= 0 ? ScaleUp(bits.significand, b, k) : ScaleDown(bits.significand, b, -k);
    if (!t.fits || t.whole < kLow) {
      return std::nullopt;
    }
    if (t.whole >= kHigh) {
      continue;
    }
    const bool up = t.fractionAgainstHalf > 0 || (t.fractionAgainstHalf == 0 && t.whole % 2 != 0);
    const std::uint64_t n = t.whole + (up ? 1 : 0);
    if (n == kHigh) {
      return Digits{kLow, kNearestDigits, lead + 2};
    }
    return Digits{n, kNearestDigits, lead + 1};
  }
  return std::nullopt;
}

}  // namespace tessavar
