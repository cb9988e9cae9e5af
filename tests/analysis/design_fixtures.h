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

}  // namespace tessavar::testing
