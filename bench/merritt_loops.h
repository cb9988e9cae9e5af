// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/coil_system.h"

namespace tessavar::bench {

// The Merritt layout of unit squares, 1 A, as bench/numpy_field_rate.py evaluates it: the
// design whose field rate the benchmarks compare.
inline CoilSystem MerrittLoops() {
  CoilSystem s;
  const long double turns[3] = {1.95L, 1, 1.95L};
  const long double z[3] = {-0.4106L, 0, 0.4106L};
  for (CoilIndex k : kCoils) {
    s.am[k] = s.bm[k] = 1;
    s.N[k] = turns[k + 1];
    s.zCoil(k) = z[k + 1];
  }
  s.I = 1;
  return s;
}

}  // namespace tessavar::bench
