// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "analysis/field_source.h"

namespace tessavar::analysis {

// The vector deviation of the field at p from the field at the centre: |B(p) - B0| / |B0|.
long double Deviation(const FieldSource& field, const Induction& centre, long double x,
                      long double y, long double z);

// The axis directions in the order they are reported.
enum AxisDirection : int { kPlusZ, kMinusZ, kPlusX, kMinusX, kPlusY, kMinusY, kAxisCount };

// The region around the system centre inside which the deviation stays at most `tolerance`.
struct UniformRegion {
  long double tolerance = 0;
  long double ballRadius = 0;    // the largest ball around the centre, m
  long double cubeHalfSide = 0;  // the largest axis-aligned cube around the centre, m
  // Along each axis direction, the distance at which the deviation first exceeds the tolerance.
  std::array<long double, kAxisCount> axis{};
  long double accuracy = 0;  // the bound on the error of each of these lengths, m
};

// `lengthScale` is the largest mean side of the coils: the searches stay within it and the
// accuracy is a fixed fraction of it.
UniformRegion FindUniformRegion(const FieldSource& field, long double tolerance,
                                long double lengthScale);

}  // namespace tessavar::analysis
