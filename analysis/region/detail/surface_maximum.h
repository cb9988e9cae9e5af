// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "analysis/field/field_source.h"
#include "analysis/table/sample_points.h"

namespace tessavar::analysis {

// A closed surface around the centre, of a size: the sphere of that radius, or the surface of
// the axis-aligned cube of that half-side.
enum class Surface { kSphere, kCube };

struct SurfaceMaximum {
  long double deviation = 0;  // the largest deviation found; +inf where it is not a number
  Vector3 at;                 // where it was found
};

// The largest deviation over the surface: every point of a dense sampling is evaluated (in
// parallel), and the best samples that lie apart from each other are refined by a local
// derivative-free search (BOBYQA) on the surface. The search ends early once a value above
// `stopAbove` is found, as a bisection on the size needs no more than that.
SurfaceMaximum MaxDeviationOnSurface(const FieldSource& field, const Vector3& centre,
                                     Surface surface, long double size, long double stopAbove);

}  // namespace tessavar::analysis
