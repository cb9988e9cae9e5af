// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tessavar::analysis {

// One coil of a layout: its centre along the common axis, in sides from the middle, and its
// ampere-turns against those of the coil(s) with the fewest.
struct LayoutCoil {
  long double position = 0;
  long double ampereTurns = 0;
};

// Equal thin square loops on a common axis, symmetric about the middle, placed and weighted so
// that the axial field is as flat as their number allows there: every derivative d^n Bz / dz^n
// at the middle vanishes for n = 1 to `nulledOrder` (the odd ones by symmetry), with as many
// even conditions as the layout has free positions and ratios.
struct CoilLayout {
  std::string_view name;
  int nulledOrder = 0;
  std::vector<LayoutCoil> coils;  // ordered along the axis, from - to +
};

// The known layouts' names: "helmholtz" (two coils, d2Bz/dz2 = 0 by their spacing), "merritt3"
// (at 0 and +-p, nulled to the fourth derivative), "merritt4" (+-p1, +-p2: the sixth) and
// "merritt5" (0, +-p1, +-p2: the eighth).
std::span<const std::string_view> LayoutNames();

// The layout of that name, or nullptr. Solved once, in 80 bits, by Newton's method on the
// conditions with their exact derivatives, to the last bits the conditions hold: not from
// rounded published figures.
const CoilLayout* FindLayout(std::string_view name);

}  // namespace tessavar::analysis
