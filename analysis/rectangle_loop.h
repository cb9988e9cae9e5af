// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace tessavar::analysis {

// A thin rectangular loop of `turns` turns with sides a along X and b along Y (m), centred on
// (x, y) in the plane z (m), its current running counterclockwise seen from +Z: a mean turn, a
// filament of a thick winding or one turn of an inductance. What it carries is `turns` times
// the current its user applies.
struct RectangleLoop {
  long double a = 0;
  long double b = 0;
  long double x = 0;
  long double y = 0;
  long double z = 0;
  long double turns = 1;
};

}  // namespace tessavar::analysis
