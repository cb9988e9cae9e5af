// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/checked_real.h"
#include "calc/coil_system.h"

namespace tessavar {

// The induction of the system in the thin-turn approximation: each coil is replaced by its mean
// turn, a rectangle am x bm centred on the Z axis in the plane z = zCoil, carrying N * I
// ampere-turns, whose Biot-Savart field is taken in closed form side by side. Lengths in m,
// currents in A, inductions in T, angles in degrees. These read am, bm, N and zCoil of the model
// (and FiSystem its I), so they need ComputeWinding first.

template <class Real>
struct InductionOf {
  Real x = 0;
  Real y = 0;
  Real z = 0;
};
using Induction = InductionOf<long double>;

// The field of a rectangular loop of sides a along X and b along Y, centred on the Z axis in the
// plane z = 0, of `turns` turns carrying I, at (x, y, z): the closed form every coil's field
// uses, for any loop (a filament of a thick winding, say). Needs no model.
Induction RectangleInduction(long double a, long double b, long double turns, long double x,
                             long double y, long double z, long double I);

// The field of coil k alone at (x, y, z) relative to the centre of its loop: its mean turn
// am x bm of N turns.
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
template <class Real>
Real InductionModulus(const InductionOf<Real>& b);
template <class Real>
Real InductionAngle(const InductionOf<Real>& b);

// Everything shown for one field point, each component computed once.
struct FieldAtPoint {
  Induction b;
  long double modulus = 0;
  long double angle = 0;
};
FieldAtPoint FieldAt(const CoilSystem& s, long double x, long double y, long double z,
                     long double I);

// The field at a point in either number type, with the same values. long double computes the
// three components of each loop together, from one set of its corner distances. CheckedReal
// evaluates as the formulas are written: BSystemX, then BSystemY, then BSystemZ, each the sum over
// LOW, CENTER, HIGH of the coil's field by its steps, so the first operation that faults is the
// first one in that order.
template <class Real>
InductionOf<Real> SystemInductionOf(const CoilSystem& s, Real x, Real y, Real z, Real I);

// Writes B0 = BSystemZ(0, 0, 0, I) and K0 = B0 / I (0 for no current). Throws
// ArithmeticFaultError for the first operation that faults in the order the formulas are written.
void ComputeCentreField(CoilSystem& s);

// The steps of ComputeCentreField in one number type. The long double steps compute the whole
// induction at the centre, which a caller showing the field there reuses, and so may also see a
// fault of an X or a Y term that the centre field itself never evaluates; the CheckedReal steps
// evaluate only BSystemZ, and return its Z component alone.
template <class Real>
InductionOf<Real> CentreFieldSteps(CoilSystem& s);

extern template long double InductionModulus<long double>(const InductionOf<long double>&);
extern template long double InductionAngle<long double>(const InductionOf<long double>&);
extern template InductionOf<long double> SystemInductionOf<long double>(const CoilSystem&,
                                                                        long double, long double,
                                                                        long double, long double);
extern template InductionOf<long double> CentreFieldSteps<long double>(CoilSystem&);
extern template CheckedReal InductionModulus<CheckedReal>(const InductionOf<CheckedReal>&);
extern template CheckedReal InductionAngle<CheckedReal>(const InductionOf<CheckedReal>&);
extern template InductionOf<CheckedReal> SystemInductionOf<CheckedReal>(const CoilSystem&,
                                                                        CheckedReal, CheckedReal,
                                                                        CheckedReal, CheckedReal);
extern template InductionOf<CheckedReal> CentreFieldSteps<CheckedReal>(CoilSystem&);

}  // namespace tessavar
