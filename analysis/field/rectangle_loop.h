// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "analysis/field/matrix3.h"
#include "calc/vector3.h"

namespace tessavar::analysis {

// A thin rectangular loop of `turns` turns with sides a along its own X and b along its own Y
// (m), centred on `centre` (system frame, m) and turned by `rotation` (loop frame -> system
// frame), its current running counterclockwise seen from its own +Z: a mean turn, a filament of
// a thick winding, one turn of an inductance, nominal or as built. What it carries is `turns`
// times the current its user applies. A nominal loop lies in a plane z = const with its sides
// along the system's axes: the identity rotation, `turned` false.
struct RectangleLoop {
  long double a = 0;
  long double b = 0;
  long double turns = 1;
  Vector3 centre{};
  Matrix3 rotation = kIdentity;
  bool turned = false;  // the rotation is not the identity
};

}  // namespace tessavar::analysis
