// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Written by tests/analysis/inductance_reference.py: Neumann's integral by numerical
// quadrature (mpmath, 30 digits). Do not edit; run the script again.

#pragma once

#include <array>

#include "analysis/coupling/inductance.h"

namespace tessavar::testing {

// A one-turn loop on the axes by its sides a, b and its centre x, y, z (m).
struct LoopAt {
  long double a, b, x, y, z;
  operator analysis::RectangleLoop() const { return {.a = a, .b = b, .centre = {x, y, z}}; }
};

struct MutualCase {
  const char* name;
  LoopAt p, q;
  long double henry;
};

inline const std::array<MutualCase, 10> kMutualCases = {{
    {"squares 1 m, 0.5 m apart",
     {1L, 1L, 0L, 0L, 0L},
     {1L, 1L, 0L, 0L, 0.5L},
     3.2227883316957636703e-7L},
    {"squares 1 m, 0.05 m apart",
     {1L, 1L, 0L, 0L, 0L},
     {1L, 1L, 0L, 0L, 0.05L},
     1.817289213764779539e-6L},
    {"squares 1 m, 1 m apart",
     {1L, 1L, 0L, 0L, -1L},
     {1L, 1L, 0L, 0L, 0L},
     1.0121465710385749348e-7L},
    {"squares 1 m, 2 m apart",
     {1L, 1L, 0L, 0L, 0L},
     {1L, 1L, 0L, 0L, 2L},
     2.0046599678335680721e-8L},
    {"squares 1 m and 0.4 m, 0.3 m apart",
     {1L, 1L, 0L, 0L, 0.1L},
     {0.4L, 0.4L, 0L, 0L, 0.4L},
     1.2096409655423710317e-7L},
    {"rectangles 0.8 x 0.5 and 1.2 x 0.3, 0.25 m apart",
     {0.8L, 0.5L, 0L, 0L, 0L},
     {1.2L, 0.3L, 0L, 0L, 0.25L},
     2.0171621631699982298e-7L},
    {"rectangle 0.8 x 0.5 below, mirrored",
     {1.2L, 0.3L, 0L, 0L, 0.25L},
     {0.8L, 0.5L, 0L, 0L, 0L},
     2.0171621631699982298e-7L},
    {"shifted rectangles 0.7 x 0.45, 0.3 m apart",
     {0.7L, 0.45L, 0L, 0L, -0.1L},
     {0.6L, 0.5L, 0.12L, -0.07L, 0.2L},
     1.392524162109294945e-7L},
    {"nested in one plane, 1 x 0.8 in 1.5 x 1.3",
     {1L, 0.8L, 0L, 0L, 0L},
     {1.5L, 1.3L, 0L, 0L, 0L},
     8.0299169623184352998e-7L},
    {"side by side in one plane",
     {0.5L, 0.5L, 0L, 0L, 0L},
     {0.5L, 0.3L, 0.9L, 0.1L, 0L},
     -6.705932184966159887e-9L},
}};

}  // namespace tessavar::testing
