// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/coil_system.h"
#include "calc/vector3.h"

namespace tessavar {

// The induction of the system in the thin-turn approximation: each coil is replaced by its mean
// turn, a rectangle am x bm centred on the Z axis in the plane z = zCoil, carrying N * I
// ampere-turns, whose Biot-Savart field is taken in closed form side by side. Lengths in m,
// currents in A, inductions in T, angles in degrees. These read am, bm, N and zCoil of the model
// (and FiSystem its I), so they need ComputeWinding first.

// The field of a rectangular loop of sides a along X and b along Y, centred on the Z axis in the
// plane z = 0, of `turns` turns carrying I, at (x, y, z): the closed form every coil's field
// uses, for any loop (a filament of a thick winding, say). Needs no model.
Vector3 RectangleInduction(long double a, long double b, long double turns, long double x,
                           long double y, long double z, long double I);

// The field of coil k alone at (x, y, z) relative to the centre of its loop: its mean turn
// am x bm of N turns.
Vector3 CoilInduction(const CoilSystem& s, CoilIndex k, long double x, long double y, long double z,
                      long double I);

// The field of the three coils at (x, y, z) relative to the system centre.
Vector3 SystemInduction(const CoilSystem& s, long double x, long double y, long double z,
                        long double I);

// RectangleInduction and SystemInduction for the analysis, which evaluates millions of points:
// the same closed form with the reciprocals of each loop's corner distances and divisors taken
// once and multiplied, not the written order; within a few 80-bit ulps of |B| of it.
Vector3 FastRectangleInduction(long double a, long double b, long double turns, long double x,
                               long double y, long double z, long double I);
Vector3 FastSystemInduction(const CoilSystem& s, long double x, long double y, long double z,
                            long double I);

// One component of CoilInduction.
long double BCoilX(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I);
long double BCoilY(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I);
long double BCoilZ(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I);

// One component of SystemInduction, summed as written: (LOW + CENTER) + HIGH.
long double BSystemX(const CoilSystem& s, long double x, long double y, long double z,
                     long double I);
long double BSystemY(const CoilSystem& s, long double x, long double y, long double z,
                     long double I);
long double BSystemZ(const CoilSystem& s, long double x, long double y, long double z,
                     long double I);
// The modulus of SystemInduction.
long double BSystemMod(const CoilSystem& s, long double x, long double y, long double z,
                       long double I);
// The angle between the induction at (x, y, z) for the model's current and the +Z axis.
long double FiSystem(const CoilSystem& s, long double x, long double y, long double z);

// |b|, the square root of the sum of the squared components.
long double InductionModulus(const Vector3& b);
// The angle of b to +Z in [0, 180]; 90 for a field perpendicular to Z, 360 for no field at all.
long double InductionAngle(const Vector3& b);

// Everything shown for one field point, each component computed once.
struct FieldAtPoint {
  Vector3 b;
  long double modulus = 0;
  long double angle = 0;
};
// SystemInduction at (x, y, z) with its modulus and angle.
FieldAtPoint FieldAt(const CoilSystem& s, long double x, long double y, long double z,
                     long double I);

// Writes B0 = BSystemZ(0, 0, 0, I) and K0 = B0 / I (0 for no current). Throws
// ArithmeticFaultError for the first operation that faults in the order the formulas are written.
void ComputeCentreField(CoilSystem& s);

}  // namespace tessavar
