// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

#include "analysis/field/rectangle_loop.h"

namespace tessavar::analysis::detail {

// The cross-section of one coil's winding, in the coil's own frame: the mean turn a x b, the
// half thickness of the sides that set a (each moves out by up to it, so a grows by twice it)
// and of those that set b, the height along the axis and the turns.
struct WindingSection {
  long double a = 0, b = 0;
  long double halfThicknessA = 0, halfThicknessB = 0;
  long double height = 0;
  long double turns = 0;
};

// The winding as radial x height filament loops on Gauss-Legendre nodes, centred on the axis at
// z = their height above the coil's centre, each carrying its weights' share of the turns; the
// radial index outer, the height index inner.
std::vector<RectangleLoop> WindingFilaments(const WindingSection& w, int radial, int height);

}  // namespace tessavar::analysis::detail
