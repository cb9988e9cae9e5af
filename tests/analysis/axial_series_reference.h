// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Written by axial_series_reference.py (mpmath Taylor series of the straight sides'
// Biot-Savart field on the axis); do not edit.
#pragma once

#include <array>

#include "analysis/field/rectangle_loop.h"

namespace tessavar::analysis {

struct AxialSeriesReference {
  const char* name;
  std::array<RectangleLoop, 3> loops;
  std::array<long double, 4> ratios;  // c[k] / c[0], k = 1 to 4
};

inline constexpr AxialSeriesReference kAxialSeries[] = {
    {"mirror_pair",
     {{{.a = 1.1L, .b = 0.7L, .turns = 1.9L, .centre = {0, 0, -0.45L}},
       {.a = 0.9L, .b = 0.8L, .turns = 1L, .centre = {0, 0, 0L}},
       {.a = 1.1L, .b = 0.7L, .turns = 1.9L, .centre = {0, 0, 0.45L}}}},
     {0.0L, -6.088032146344076164628819e-2L, 0.0L, 1.518316735504195869770589e+1L}},
    {"unequal_off_mirror",
     {{{.a = 0.9L, .b = 1.3L, .turns = 120L, .centre = {0, 0, -0.41L}},
       {.a = 1.0L, .b = 0.7L, .turns = 60L, .centre = {0, 0, 0.05L}},
       {.a = 1.2L, .b = 1.1L, .turns = 230L, .centre = {0, 0, 0.47L}}}},
     {6.025910669192016063947806e-1L, -8.716287973699455399853896e-1L, -3.638339264774876220452139L,
      9.150015898109221407639565L}},
};

}  // namespace tessavar::analysis
