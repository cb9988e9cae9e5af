// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "analysis/field/matrix3.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// Where a coil sits against its nominal place: turned about its own centre, about the system's
// fixed axes, first about X by rx, then about Y by ry, then about Z by rz (degrees, right-handed),
// then shifted by (dx, dy, dz) in m.
struct Placement {
  long double dx = 0, dy = 0, dz = 0;
  long double rx = 0, ry = 0, rz = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// A coil as built against its design: its place (where --place puts it), and its winding. A
// difference of the outer length a2 (width b2) is a winding that came out that much longer
// (wider) outside on the nominal former, the hole a1 x b1: the mean turn grows by half of it and
// the winding's thickness across that pair of sides by half of it; the turns stay as counted,
// and `turns` is whole turns added to N. The current is the design's: the coils are in series on
// one supply set to it. The default is the coil as designed.
struct CoilAsBuilt {
  Placement place;
  long double a2 = 0;     // m
  long double b2 = 0;     // m
  long double turns = 0;  // added to N
  friend bool operator==(const CoilAsBuilt&, const CoilAsBuilt&) = default;
};
// Every coil as built; the default is the design itself.
using CoilsAsBuilt = PerCoil<CoilAsBuilt>;

// The rotation of a placement, loop frame -> system frame: Rz(rz) Ry(ry) Rx(rx). The sines and
// cosines of whole multiples of 90 degrees are exact (so 360 degrees is the identity and 90
// degrees about Z an exact quarter turn), the others in full precision.
Matrix3 RotationOf(const Placement& p);

// sin and cos of an angle in degrees, reduced exactly to [-45, 45] first.
long double SinDegrees(long double degrees);
long double CosDegrees(long double degrees);

}  // namespace tessavar::analysis
