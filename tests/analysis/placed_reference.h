// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Written by placed_reference.py (mpmath Neumann double integrals); do not edit.
#pragma once

namespace tessavar::analysis {

struct TiltedMutual {
  const char* name;
  long double a1, b1, a2, b2, z2, dx, dy, dz, rx, ry, rz;
  long double henry;
};

inline constexpr TiltedMutual kTiltedMutuals[] = {
    {"coaxial_tilted", 1L, 1L, 1L, 1L, 0.5L, 0L, 0L, 0L, 0.5L, 0L, 0L,
     0.0000003222897866308290959895127L},
    {"unequal_tilted_shifted", 0.7L, 0.45L, 0.6L, 0.8L, 0.3L, 0.02L, -0.03L, 0.01L, 3L, -2L, 10L,
     0.0000001767434415903747352186021L},
    {"strongly_tilted", 0.5L, 0.5L, 0.4L, 0.3L, -0.4L, 0.1L, 0L, 0L, 40L, 25L, 0L,
     3.098142916278587806878493e-8L},
};

}  // namespace tessavar::analysis
