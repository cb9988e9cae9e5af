// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Fuzzes FormatRoundTrip. Input: ten bytes of an x87 extended value (any bit pattern, missing
// bytes are zero). Beyond the sanitizers it checks that the text is byte for byte the library's
// exact "%.21Lg" (std::to_chars, general, 21 digits) and that a finite value in its canonical
// encoding reads back as itself, sign included.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "text/format_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  long double x = 0;
  std::memcpy(&x, data, std::min<std::size_t>(size, 10));
  char text[tessavar::kRoundTripTextMax + 1];
  char* end = tessavar::FormatRoundTrip(x, text);
  char expected[64];
  char* expectedEnd = std::to_chars(expected, expected + sizeof expected, x,
                                    std::chars_format::general, tessavar::kRoundTripDigits)
                          .ptr;
  const std::string_view got(text, static_cast<std::size_t>(end - text));
  if (got != std::string_view(expected, static_cast<std::size_t>(expectedEnd - expected))) {
    std::fprintf(stderr, "'%.*s' instead of '%.*s'\n", static_cast<int>(got.size()), got.data(),
                 static_cast<int>(expectedEnd - expected), expected);
    std::abort();
  }
  // Patterns the x87 never produces (a zero exponent with the leading bit set, a normal exponent
  // without it) are only compared with the library: their value reads back in another encoding.
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  std::memcpy(&significand, &x, 8);
  std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  const bool canonical = ((signExponent & 0x7FFF) != 0) == (significand >> 63 != 0);
  if (canonical && std::isfinite(x)) {
    *end = '\0';
    const long double back = std::strtold(text, nullptr);
    if (back != x || std::signbit(back) != std::signbit(x)) {
      std::fprintf(stderr, "'%s' reads back differently\n", text);
      std::abort();
    }
  }
  return 0;
}
