// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Written by tests/analysis/winding_reference.py: the field of one thick winding by
// numerical quadrature over its cross-section (mpmath, 25 digits). Do not edit; run the
// script again.

#pragma once

#include <array>

#include "calc/field.h"

namespace tessavar::testing {

// a1, a2, b2, H, zCoil, N, I of the one coil.
struct ThickCoil {
  long double a1, a2, b2, H, z, N, I;
};
inline constexpr ThickCoil kThickCoil = {0.30L, 0.36L, 0.45L, 0.04L, 0.015L, 200L, 1.5L};

struct WindingFieldCase {
  const char* name;
  long double x, y, z;
  Vector3 b;
};

inline const std::array<WindingFieldCase, 5> kWindingFieldCases = {{
    {"2 cm outside the outer face",
     0.20L,
     0.05L,
     0.015L,
     {-1.281810644789811691e-36L, -4.9735779877693739052e-39L, -1.3023402932906822902e-3L}},
    {"3 cm inside the hole",
     0.12L,
     -0.1L,
     0.02L,
     {1.2366837880296518279e-4L, -1.4509927897513323165e-5L, 1.7690720647611639949e-3L}},
    {"2.5 cm above the winding",
     0.165L,
     0L,
     0.06L,
     {1.3222619515190209699e-3L, 0.0L, 3.2335822727129762514e-4L}},
    {"beside an outer corner, below",
     0.19L,
     0.23L,
     -0.02L,
     {-3.4136011409661347923e-4L, -3.1406478302435120694e-4L, -3.0357626026061510569e-4L}},
    {"the centre of the hole's plane", 0L, 0L, 0L, {0.0L, 0.0L, 9.1452463685754218334e-4L}},
}};

// B0 of the whole windings of the window's default design and of its Merritt layout at
// U = 1 V.
inline constexpr long double kDefaultWindingB0 = 5.4567223416821995731e-6L;
inline constexpr long double kMerrittWindingB0 = 8.1236627396657271103e-6L;

}  // namespace tessavar::testing
