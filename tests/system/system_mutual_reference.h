// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Written by system_mutual_reference.py (mpmath Neumann double integrals); do not edit.
#pragma once

#include "calc/vector3.h"

namespace tessavar::testing {

// One turn a x b centred on `centre`, its pose an axis ('x', 'y', 'z') or, for 'r', the
// angles in degrees.
struct ReferenceTurn {
  long double a, b;
  Vector3 centre;
  char pose;
  Vector3 angles;
};

struct SystemMutualCase {
  const char* name;
  ReferenceTurn p, q;
  long double henry;  // mu0 / 4 pi = 1E-7
};

inline constexpr SystemMutualCase kSystemMutualCases[] = {
    {"z_and_shifted_x",
     {1L, 0.8L, {0L, 0L, 0L}, 'z', {}},
     {0.9L, 0.7L, {0.3L, -0.1L, 0.2L}, 'x', {}},
     7.857672728846315116042e-8L},
    {"y_and_offset_z",
     {0.6L, 0.5L, {0.1L, 0.25L, 0L}, 'y', {}},
     {0.7L, 0.4L, {-0.05L, 0L, 0.3L}, 'z', {}},
     -1.581611857808324447099e-7L},
    {"nested_x_and_y",
     {1.03L, 1.03L, {0.28L, 0L, 0L}, 'x', {}},
     {1.06L, 1.06L, {0L, 0.29L, 0.02L}, 'y', {}},
     -8.921947921200464548947e-8L},
    {"turned_and_x",
     {0.8L, 0.5L, {0.1L, 0.2L, -0.1L}, 'r', {30L, -20L, 15L}},
     {0.6L, 0.9L, {0.4L, 0L, 0.1L}, 'x', {}},
     5.798674761935273002214e-8L},
    {"coaxial_x_pair",
     {1L, 0.7L, {-0.27L, 0L, 0L}, 'x', {}},
     {0.9L, 0.6L, {0.27L, 0.01L, 0L}, 'x', {}},
     1.529702634557043354433e-7L},
    {"both_turned",
     {0.5L, 0.7L, {0L, 0L, 0L}, 'r', {0L, 90L, 0L}},
     {0.4L, 0.45L, {0.35L, 0.1L, -0.05L}, 'r', {10L, 0L, -35L}},
     -3.231480811309532945667e-8L},
};

}  // namespace tessavar::testing
