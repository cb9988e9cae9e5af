// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace tessavar {

static_assert(LDBL_MANT_DIG == 64, "x87 extended format expected");

// An x87 extended value as its two stored fields: the 64-bit significand, whose leading bit is
// stored too, and the sign with the 15-bit biased exponent. Reading and writing the fields moves
// bytes only, so it raises no floating-point flag and does not depend on the rounding mode.
struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

// A normal value with biased exponent b is significand * 2^(b - kExtendedBias - 63).
constexpr int kExtendedBias = 16383;
constexpr std::uint16_t kExtendedSignBit = 0x8000;
constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;

inline ExtendedBits BitsOf(long double value) noexcept {
  ExtendedBits bits;
  const char* bytes = reinterpret_cast<const char*>(&value);
  std::memcpy(&bits.significand, bytes, sizeof bits.significand);
  std::memcpy(&bits.sign_exponent, bytes + sizeof bits.significand, sizeof bits.sign_exponent);
  return bits;
}

// Both fields go out in one 16-byte store: the 10-byte load that brings the value into the FPU is
// then served from that store, while a load spanning two narrower stores would wait for both to
// reach the cache, which costs more than the whole conversion around it.
inline long double ExtendedOf(ExtendedBits bits) noexcept {
  const __m128i both = _mm_set_epi64x(static_cast<long long>(bits.sign_exponent),
                                      static_cast<long long>(bits.significand));
  static_assert(sizeof(long double) == sizeof both);
  long double value;
  std::memcpy(&value, &both, sizeof value);
  return value;
}

}  // namespace tessavar
