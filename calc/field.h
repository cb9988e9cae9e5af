// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "coil_system.h"

namespace tessavar {

// The induction of the system in the thin-turn approximation: each coil is replaced by its mean
// turn, a rectangle am x bm centred on the Z axis in the plane z = zCoil, carrying N * I
// ampere-turns, whose Biot-Savart field is taken in closed form side by side. Lengths in m,
// currents in A, inductions in T, angles in degrees. These read am, bm, N and zCoil of the model
// (and FiSystem its I), so they need ComputeWinding first.

struct Induction {
  long double x = 0;
  long double y = 0;
  long double z = 0;
};

// The field of coil k alone at (x, y, z) relative to the centre of its loop.
Induction CoilInduction(const CoilSystem& s, CoilIndex k, long double x, long double y,
                        long double z, long double I);

// The field of the three coils at (x, y, z) relative to the system centre.
Induction SystemInduction(const CoilSystem& s, long double x, long double y, long double z,
                          long double I);

long double BCoilX(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I);
long double BCoilY(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I);
long double BCoilZ(const CoilSystem& s, CoilIndex index, long double x, long double y,
                   long double z, long double I);

long double BSystemX(const CoilSystem& s, long double x, long double y, long double z,
                     long double I);
long double BSystemY(const CoilSystem& s, long double x, long double y, long double z,
                     long double I);
long double BSystemZ(const CoilSystem& s, long double x, long double y, long double z,
                     long double I);
long double BSystemMod(const CoilSystem& s, long double x, long double y, long double z,
                       long double I);
// The angle between the induction at (x, y, z) for the model's current and the +Z axis.
long double FiSystem(const CoilSystem& s, long double x, long double y, long double z);

// The modulus and the angle to the Z axis of a field whose components are known.
long double InductionModulus(const Induction& b);
long double InductionAngle(const Induction& b);

// Everything shown for one field point, each component computed once.
struct FieldAtPoint {
  Induction b;
  long double modulus = 0;
  long double angle = 0;
};
FieldAtPoint FieldAt(const CoilSystem& s, long double x, long double y, long double z,
                     long double I);

// Writes B0, the induction at the system centre, and K0 = B0 / I (0 for no current); returns
// the whole induction at the centre, which a caller showing the field there can reuse. Throws
// ArithmeticFaultError at the first value that faults.
Induction ComputeCentreField(CoilSystem& s);

}  // namespace tessavar
