// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/calculation.h"
#include "commands/input_fields.h"

namespace tessavar::testing {

// The texts the window starts with, in reading order, with `separator` in place of ".".
inline std::array<std::string, kInputCount> DefaultInputTexts(char separator = '.') {
  std::array<std::string, kInputCount> texts;
  for (int i = 0; i < kInputCount; ++i) {
    texts[i] = kDefaultInputTexts[i];
    for (char& c : texts[i]) {
      if (c == '.')
        c = separator;
    }
  }
  return texts;
}

// The result texts of the defaults, in display order, with "." as separator. Three equal coils
// 1.01 m square of 3 cm, 1 mm wire, Lambda 0.6, copper, 1 V; by hand: winding thickness
// t = 0.01 m, N = Lambda * H * t / (pi * D^2 / 4) = 229.18, R = 3 * Roe * N * 4 m / (pi * D^2 / 4)
// = 58.478 ohm, I = U / R = 0.0171005 A, j = N * I / (H * t) = 0.0130638 A/mm^2, P = U * I,
// m = 3 * Ro * N * 4 m * pi * D^2 / 4 = 18.792 kg. B0 = 5.45801E-6 T and K0 = B0 / I from the
// Biot-Savart quadrature of tests/calc/reference_values.py at 40 digits. The point is the centre:
// no X or Y component, 0 degrees.
inline constexpr std::array<const char*, kResultRowCount> kDefaultResultTexts = {
    "0.99",   "0.99",    "0.99",        "229.2",       "229.2",  "229.2",       "58.48",
    "0.0171", "0.01306", "0.01306",     "0.01306",     "0.0171", "5.458E-0006", "0.0003192",
    "0",      "0",       "5.458E-0006", "5.458E-0006", "0",      "18.79"};

inline std::array<std::string_view, kInputCount> Views(
    const std::array<std::string, kInputCount>& texts) {
  std::array<std::string_view, kInputCount> views;
  for (int i = 0; i < kInputCount; ++i)
    views[i] = texts[i];
  return views;
}

}  // namespace tessavar::testing
