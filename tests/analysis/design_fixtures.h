// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/coil_system.h"

namespace tessavar::testing {

// A model filled in by hand, as ComputeWinding leaves it for the field and the inductances:
// one coil's winding (a1, a2, b2, H, zCoil) with the turns N, its mean turn and hole written
// from the geometry (am = (a1 + a2)/2, bm = b2 - (a2 - a1)/2, b1 = b2 - (a2 - a1)).
inline void SetWinding(CoilSystem& s, CoilIndex k, long double a1, long double a2, long double b2,
                       long double H, long double z, long double N) {
  s.a1[k] = a1;
  s.a2[k] = a2;
  s.b2[k] = b2;
  s.H[k] = H;
  s.zCoil(k) = z;
  s.N[k] = N;
  s.am[k] = (a1 + a2) / 2;
  s.bm[k] = b2 - (a2 - a1) / 2;
  s.b1[k] = b2 - (a2 - a1);
}

// Unequal coils (a2 != b2, the upper one farther out) at 1.7 A, so that no slip of a coil's index
// or of a side's axis can cancel.
inline CoilSystem UnequalCoils() {
  CoilSystem s;
  SetWinding(s, LOW, 0.50L, 0.56L, 0.61L, 0.04L, -0.26L, 180);
  SetWinding(s, CENTER, 0.60L, 0.66L, 0.70L, 0.05L, 0, 100);
  SetWinding(s, HIGH, 0.48L, 0.55L, 0.58L, 0.03L, 0.29L, 190);
  s.I = 1.7L;
  return s;
}

}  // namespace tessavar::testing
