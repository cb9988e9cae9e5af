// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/region/uniformity.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "analysis/region/detail/surface_maximum.h"

namespace tessavar::analysis {

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
// The ball and the cube grow in steps of 1/64 of the length scale before the bisection, the
// axis walks in steps of 1/2048; both bisections end at kUniformAccuracyFraction.
constexpr long double kRegionStep = 1.0L / 64;
constexpr long double kAxisStep = 1.0L / 2048;

// The largest size s, in [0, reach], for which exceeds(s) is false, when exceeds turns true at
// the first step that reaches past it and stays so: steps outwards, then bisects the step in
// which it first turned. The lower end of the last bracket is returned, so the region it
// measures is uniform; infinity when nothing is exceeded within reach.
long double FirstCrossing(const std::function<bool(long double)>& exceeds, long double step,
                          long double reach, long double accuracy) {
  long double lo = 0;
  long double hi = 0;
  for (long double k = 1;; ++k) {
    hi = k * step;
    if (hi > reach)
      return kInf;
    if (exceeds(hi))
      break;
    lo = hi;
  }
  while (hi - lo > accuracy) {
    const long double mid = lo + (hi - lo) / 2;
    (exceeds(mid) ? hi : lo) = mid;
  }
  return lo;
}

}  // namespace

UniformRegion FindUniformRegion(const FieldSource& field, long double tolerance,
                                long double lengthScale) {
  const Vector3 centre = field.At(0, 0, 0);
  const long double accuracy = lengthScale * kUniformAccuracyFraction;
  const long double reach = lengthScale * kUniformSearchReach;
  UniformRegion region;
  region.tolerance = tolerance;
  region.accuracy = accuracy;

  auto surfaceExceeds = [&](Surface surface) {
    return [&, surface](long double size) {
      return MaxDeviationOnSurface(field, centre, surface, size, tolerance).deviation > tolerance;
    };
  };
  region.ballRadius =
      FirstCrossing(surfaceExceeds(Surface::kSphere), lengthScale * kRegionStep, reach, accuracy);
  region.cubeHalfSide =
      FirstCrossing(surfaceExceeds(Surface::kCube), lengthScale * kRegionStep, reach, accuracy);

  static constexpr long double kDirections[kAxisCount][3] = {{0, 0, 1},  {0, 0, -1}, {1, 0, 0},
                                                             {-1, 0, 0}, {0, 1, 0},  {0, -1, 0}};
  tbb::parallel_for(0, static_cast<int>(kAxisCount), [&](int a) {
    const long double* u = kDirections[a];
    auto exceeds = [&](long double t) {
      // Not "> tolerance": a NaN (a conductor on the axis) exceeds too.
      return !(Deviation(field, centre, t * u[0], t * u[1], t * u[2]) <= tolerance);
    };
    region.axis[a] = FirstCrossing(exceeds, lengthScale * kAxisStep, reach, accuracy);
  });
  return region;
}

long double LargestMeanSide(const CoilSystem& s) {
  long double side = 0;
  for (CoilIndex k : kCoils)
    side = std::max({side, s.am[k], s.bm[k]});
  return side;
}

}  // namespace tessavar::analysis
