// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "calc/coil_system.h"

namespace tessavar::testing {

// A coil system of thin loops alone: what the field reads of a computed design (the mean turns,
// the turns, the shifts and the current), LOW, CENTER, HIGH.
struct Loop {
  long double am, bm, z, turns;
};

inline CoilSystem LoopSystem(const std::array<Loop, 3>& loops, long double current = 1) {
  CoilSystem s;
  for (CoilIndex k : kCoils) {
    const Loop& l = loops[static_cast<int>(k) + 1];
    s.am[k] = l.am;
    s.bm[k] = l.bm;
    s.N[k] = l.turns;
    s.zCoil(k) = l.z;
  }
  s.I = current;
  return s;
}

// The layouts of reference_values.py.
inline constexpr std::array<Loop, 3> kMerrittLoops = {
    {{1, 1, -0.4106L, 1.95L}, {1, 1, 0, 1}, {1, 1, 0.4106L, 1.95L}}};
inline constexpr std::array<Loop, 3> kAsymmetricLoops = {
    {{1.0L, 0.8L, -0.4L, 1.9L}, {0.9L, 0.75L, 0.02L, 1}, {1.1L, 0.85L, 0.45L, 2.0L}}};

inline constexpr std::array<Loop, 3> kRectanglePairLoops = {
    {{1, 0.6L, -0.25L, 1}, {1, 1, 0, 0}, {1, 0.6L, 0.25L, 1}}};

}  // namespace tessavar::testing
