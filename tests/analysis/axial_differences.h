// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cmath>

#include "calc/coil_system.h"
#include "calc/field.h"

namespace tessavar::fixtures {

// The axial derivatives d^k Bz / dz^k, k = 1 to 4, at the centre of `s` for the current I, by
// 9-point central differences of the window's closed form at the step h: independent of the
// Taylor series. In 80 bits the truncation error is O(h^6) and the rounding error about
// 1E-19 / h^4, both far below the tests' tolerances at h = 0.005, a small fraction of the
// distance to the nearest wire.
inline std::array<long double, 4> DifferencedAxialDerivatives(const CoilSystem& s, long double I,
                                                              long double h = 0.005L) {
  std::array<long double, 9> f{};
  for (int i = -4; i <= 4; ++i)
    f[i + 4] = BSystemZ(s, 0, 0, i * h, I);
  const std::array<std::array<long double, 9>, 4> weights = {{
      {1 / 280.L, -4 / 105.L, 1 / 5.L, -4 / 5.L, 0, 4 / 5.L, -1 / 5.L, 4 / 105.L, -1 / 280.L},
      {-1 / 560.L, 8 / 315.L, -1 / 5.L, 8 / 5.L, -205 / 72.L, 8 / 5.L, -1 / 5.L, 8 / 315.L,
       -1 / 560.L},
      {-7 / 240.L, 3 / 10.L, -169 / 120.L, 61 / 30.L, 0, -61 / 30.L, 169 / 120.L, -3 / 10.L,
       7 / 240.L},
      {7 / 240.L, -2 / 5.L, 169 / 60.L, -122 / 15.L, 91 / 8.L, -122 / 15.L, 169 / 60.L, -2 / 5.L,
       7 / 240.L},
  }};
  std::array<long double, 4> derivatives{};
  for (int order = 1; order <= 4; ++order) {
    long double difference = 0;
    for (int i = 0; i < 9; ++i)
      difference += weights[order - 1][i] * f[i];
    derivatives[order - 1] = difference / std::pow(h, static_cast<long double>(order));
  }
  return derivatives;
}

}  // namespace tessavar::fixtures
