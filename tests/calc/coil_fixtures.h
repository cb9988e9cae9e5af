// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/coil_system.h"

namespace tessavar::testing {

// The parameter set the window starts with: three equal copper coils 1.01 m square, 3 cm high,
// wound with 1 mm wire, at z = -1, 0, +1, fed with 1 V.
inline CoilSystem DefaultSystem() {
  CoilSystem s;
  for (CoilIndex k : kCoils) {
    s.a1[k] = 0.99L;
    s.a2[k] = 1.01L;
    s.b2[k] = 1.01L;
    s.H[k] = 0.03L;
    s.D[k] = 0.001L;
    s.Lambda[k] = 0.6L;
    s.Roe[k] = 1.67E-8L;
    s.Ro[k] = 8700;
  }
  s.zCoil(LOW) = -1;
  s.zCoil(CENTER) = 0;
  s.zCoil(HIGH) = 1;
  s.U = 1;
  return s;
}

// Sets one coil's winding geometry.
inline void SetCoil(CoilSystem& s, CoilIndex k, long double a1, long double a2, long double b2,
                    long double H, long double D, long double z) {
  s.a1[k] = a1;
  s.a2[k] = a2;
  s.b2[k] = b2;
  s.H[k] = H;
  s.D[k] = D;
  s.zCoil(k) = z;
}

// |actual - expected| within half a unit of the last of `digits` significant digits.
inline bool AgreesToDigits(long double actual, long double expected, int digits) {
  long double scale = 1;
  const long double magnitude = expected < 0 ? -expected : expected;
  while (scale * 10 <= magnitude)
    scale *= 10;
  while (scale > magnitude)
    scale /= 10;
  for (int d = 1; d < digits; ++d)
    scale /= 10;
  const long double diff = actual > expected ? actual - expected : expected - actual;
  return diff <= scale / 2;
}

}  // namespace tessavar::testing
