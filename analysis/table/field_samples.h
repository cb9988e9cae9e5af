// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <span>

#include "analysis/field/field_source.h"
#include "analysis/table/sample_points.h"

namespace tessavar::analysis {

// The field at one point, as a row of the field table shows it.
struct FieldSample {
  Vector3 p;
  Vector3 b;
  long double modulus = 0;    // |B|, T
  long double angle = 0;      // the angle to +Z, degrees (calc/field.h)
  long double deviation = 0;  // |B - B0| / |B0|
};

// The field of `field` at p, its modulus and angle, and its deviation from `centre` (the field at
// the system centre, which must not be zero).
FieldSample SampleAt(const FieldSource& field, const Vector3& centre, const Vector3& p);

// The samples of points[first], points[first + 1], ... into `out`, on all cores (oneTBB).
void EvaluateSamples(const FieldSource& field, const Vector3& centre, const SamplePoints& points,
                     std::int64_t first, std::span<FieldSample> out);

}  // namespace tessavar::analysis
