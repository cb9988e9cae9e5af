// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "analysis/field/field_source.h"

namespace tessavar::analysis {

// The vector deviation of a field b from the field at the centre: |b - B0| / |B0|; not finite
// when there is no field at the centre.
long double DeviationOf(const Vector3& b, const Vector3& centre);

// The vector deviation of the field at p from the field at the centre: |B(p) - B0| / |B0|.
long double Deviation(const FieldSource& field, const Vector3& centre, long double x, long double y,
                      long double z);

}  // namespace tessavar::analysis
