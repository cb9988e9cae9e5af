// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/coil_system.h"
#include "calc/detail/checked_real.h"
#include "calc/vector3.h"

namespace tessavar {

// The field formulas in either number type (see CheckedReal), with the same values: long double
// runs at full speed and is checked at each stored value, CheckedReal checks every operation.

// The field at a point. long double computes the three components of each loop together, from
// one set of its corner distances. CheckedReal evaluates as the formulas are written: BSystemX,
// then BSystemY, then BSystemZ, each the sum over LOW, CENTER, HIGH of the coil's field by its
// steps, so the first operation that faults is the first one in that order.
template <class Real>
Vector3Of<Real> SystemInductionOf(const CoilSystem& s, Real x, Real y, Real z, Real I);

// InductionModulus and InductionAngle in one number type.
template <class Real>
Real InductionModulusOf(const Vector3Of<Real>& b);
template <class Real>
Real InductionAngleOf(const Vector3Of<Real>& b);

// The steps of ComputeCentreField in one number type. The long double steps compute the whole
// induction at the centre, which a caller showing the field there reuses, and so may also see a
// fault of an X or a Y term that the centre field itself never evaluates; the CheckedReal steps
// evaluate only BSystemZ, and return its Z component alone.
template <class Real>
Vector3Of<Real> CentreFieldSteps(CoilSystem& s);

extern template long double InductionModulusOf<long double>(const Vector3Of<long double>&);
extern template long double InductionAngleOf<long double>(const Vector3Of<long double>&);
extern template Vector3Of<long double> SystemInductionOf<long double>(const CoilSystem&,
                                                                      long double, long double,
                                                                      long double, long double);
extern template Vector3Of<long double> CentreFieldSteps<long double>(CoilSystem&);
extern template CheckedReal InductionModulusOf<CheckedReal>(const Vector3Of<CheckedReal>&);
extern template CheckedReal InductionAngleOf<CheckedReal>(const Vector3Of<CheckedReal>&);
extern template Vector3Of<CheckedReal> SystemInductionOf<CheckedReal>(const CoilSystem&,
                                                                      CheckedReal, CheckedReal,
                                                                      CheckedReal, CheckedReal);
extern template Vector3Of<CheckedReal> CentreFieldSteps<CheckedReal>(CoilSystem&);

}  // namespace tessavar
