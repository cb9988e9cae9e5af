// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/coil_system.h"

namespace tessavar {

// The Merritt arrangement derived from the central coil: square coils, all with the central
// hole, the outer windings 1.95 times as wide as the central one, placed at +-0.2053 * (a1 + a2)
// of the central coil, that is at 0.4106 times its mean length from the centre.
inline constexpr long double kMerrittWidthFactor = 1.95L;
inline constexpr long double kMerrittOffsetFactor = 0.2053L;

// a1 + 1.95 * (a2 - a1) of the central coil. Throws ArithmeticFaultError on overflow.
long double MerrittOuterLength(const CoilSystem& s);

// The shift of the outer coil `outer` (LOW below, HIGH above the centre). Throws
// ArithmeticFaultError on overflow.
long double MerrittOffset(const CoilSystem& s, CoilIndex outer);

}  // namespace tessavar
