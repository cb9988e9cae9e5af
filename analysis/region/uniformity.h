// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "analysis/field/deviation.h"
#include "analysis/field/field_source.h"

namespace tessavar::analysis {

// The axis directions in the order they are reported.
enum AxisDirection : int { kPlusZ, kMinusZ, kPlusX, kMinusX, kPlusY, kMinusY, kAxisCount };

// The region around the system centre inside which the deviation stays at most `tolerance`.
struct UniformRegion {
  long double tolerance = 0;
  long double ballRadius = 0;    // the largest ball around the centre, m
  long double cubeHalfSide = 0;  // the largest axis-aligned cube around the centre, m
  // Along each axis direction, the distance at which the deviation first exceeds the tolerance.
  std::array<long double, kAxisCount> axis{};
  // Each length is the largest one found within the region, at most `accuracy` short of the
  // true one; infinite when the search reach is never exceeded.
  long double accuracy = 0;  // m
};

// The accuracy of every length of a UniformRegion, as a fraction of the length scale: 2^-22,
// about 2.4E-7.
inline constexpr long double kUniformAccuracyFraction = 1.0L / (1 << 22);

// How far the searches reach, in length scales; a length not reached by then is infinite (a
// tolerance of 1 or more is never exceeded far away, where the field falls to nothing).
inline constexpr long double kUniformSearchReach = 4;

// The largest mean side am or bm of a computed design's coils: the length scale of its field,
// the `lengthScale` of FindUniformRegion.
long double LargestMeanSide(const CoilSystem& s);

// The uniform region of `field` around the centre for `tolerance` (0 < tolerance): the ball, the
// cube and the six axis distances within which |B - B0| / |B0| stays at most the tolerance.
// `lengthScale` is the largest mean side of the coils: the searches step in fractions of it and
// the accuracy is kUniformAccuracyFraction of it. The ball and the cube rest on the deviation's
// largest value over their surface, which never decreases as they grow (each component of
// B - B0 is harmonic where no current flows); that largest value is searched by dense sampling
// of the surface and local refinement of the best separated samples, so a worst point off the
// axes and diagonals is found too. The axis distances are first crossings: the axis is walked
// outwards in steps of 2^-11 of the length scale, then the crossing is bisected.
UniformRegion FindUniformRegion(const FieldSource& field, long double tolerance,
                                long double lengthScale);

}  // namespace tessavar::analysis
