// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "analysis/field/rectangle_loop.h"
#include "calc/coil_system.h"

namespace tessavar::testing {

// A loop a x b of `turns` turns centred on the axis in the plane z.
constexpr analysis::RectangleLoop OnAxis(long double a, long double b, long double z,
                                         long double turns) {
  return {.a = a, .b = b, .turns = turns, .centre = {0, 0, z}};
}

// A coil system of thin loops alone: what the field reads of a computed design (the mean turns,
// the turns, the shifts and the current), LOW, CENTER, HIGH.
inline CoilSystem LoopSystem(const std::array<analysis::RectangleLoop, 3>& loops,
                             long double current = 1) {
  CoilSystem s;
  for (CoilIndex k : kCoils) {
    const analysis::RectangleLoop& l = loops[static_cast<int>(k) + 1];
    s.am[k] = l.a;
    s.bm[k] = l.b;
    s.N[k] = l.turns;
    s.zCoil(k) = l.centre.z;
  }
  s.I = current;
  return s;
}

// The layouts of reference_values.py.
inline constexpr std::array<analysis::RectangleLoop, 3> kMerrittLoops = {
    {OnAxis(1, 1, -0.4106L, 1.95L), OnAxis(1, 1, 0, 1), OnAxis(1, 1, 0.4106L, 1.95L)}};
inline constexpr std::array<analysis::RectangleLoop, 3> kAsymmetricLoops = {
    {OnAxis(1.0L, 0.8L, -0.4L, 1.9L), OnAxis(0.9L, 0.75L, 0.02L, 1),
     OnAxis(1.1L, 0.85L, 0.45L, 2.0L)}};

inline constexpr std::array<analysis::RectangleLoop, 3> kRectanglePairLoops = {
    {OnAxis(1, 0.6L, -0.25L, 1), OnAxis(1, 1, 0, 0), OnAxis(1, 0.6L, 0.25L, 1)}};

}  // namespace tessavar::testing
