// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

namespace tessavar {

__extension__ typedef unsigned __int128 Uint128;

// 10^n = 5^n * 2^n, so scaling by a power of ten is a multiplication or division by a power of
// five in integers and a shift of the binary exponent. 5^27 is the largest power below 2^64 and
// 5^55 the largest below 2^128.
constexpr int kMaxFivePower64 = 27;
constexpr int kMaxFivePower128 = 55;

inline constexpr std::array<Uint128, kMaxFivePower128 + 1> kPowersOfFive = [] {
  std::array<Uint128, kMaxFivePower128 + 1> powers{};
  Uint128 p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 5;
  }
  return powers;
}();

static_assert(kPowersOfFive[kMaxFivePower64] >> 64 == 0 &&
              kPowersOfFive[kMaxFivePower64 + 1] >> 64 != 0);
static_assert(kPowersOfFive[kMaxFivePower128] > ~Uint128{0} / 5);

}  // namespace tessavar
