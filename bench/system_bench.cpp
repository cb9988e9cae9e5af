// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Systems of any number of coils, measured on a three-axis cage of four-coil sets (12 square
// loops of the merritt4 layout, the Z set of side 1 m, the X and Y sets 3 % and 6 % larger): the
// field per point on one core against the three-coil Merritt layout's (the cost should be the sum
// of the coils': goal >= 0.9 x 3/12 of the three-coil rate), the uniform region of the cage on all
// cores (goal <= 2 s) and its 12 x 12 inductance matrix with windings of 6 x 6 mm (goal <= 0.5 s).
// Figures only. Usage: tessavar_system_bench
#include <tbb/info.h>

#include <algorithm>
#include <cstdio>

#include "analysis/field/field_source.h"
#include "analysis/region/uniformity.h"
#include "analysis/system/layout_system.h"
#include "analysis/system/system_inductance.h"
#include "analysis/system/system_of_design.h"
#include "analysis/system/system_source.h"
#include "bench_clock.h"
#include "merritt_loops.h"

namespace {

using namespace tessavar;
using bench::Clock;
using bench::Seconds;

analysis::System Cage() {
  return analysis::LayoutSystem("merritt4", {1, 1.03L, 1.06L}, {"z", "x", "y"}, 11, 1,
                                analysis::CopperWinding(0.006L, 0.006L, 0.001L));
}

// Points per second of `source` over a spread of points of the central volume, one core, best
// of 5.
double PointsPerSecond(const analysis::FieldSource& source) {
  constexpr int kPoints = 400000;
  double best = 1E300;
  volatile long double sink = 0;
  for (int run = 0; run < 5; ++run) {
    const Clock::time_point start = Clock::now();
    long double sum = 0;
    for (int i = 0; i < kPoints; ++i) {
      const long double t = i / static_cast<long double>(kPoints);
      sum += source.At(0.3L * t - 0.1L, 0.2L * t, 0.25L - 0.5L * t).z;
    }
    sink = sink + sum;
    best = std::min(best, Seconds(start));
  }
  return kPoints / best;
}

}  // namespace

int main() {
  const CoilSystem merritt = bench::MerrittLoops();
  const analysis::ThinTurnSource three(merritt);
  const analysis::SystemSource threeAsSystem(analysis::SystemOfDesign(merritt), {});
  const analysis::System cage = Cage();
  const analysis::SystemSource twelve(cage, {});

  const double rate3 = PointsPerSecond(three);
  const double rate3s = PointsPerSecond(threeAsSystem);
  const double rate12 = PointsPerSecond(twelve);
  std::printf("field, one core: three-coil design %.2f M points/s, as a system %.2f M points/s\n",
              rate3 / 1E6, rate3s / 1E6);
  std::printf(
      "field, one core: 12-coil cage %.2f M points/s = %.3f x the three-coil rate "
      "(3/12 = 0.25; goal >= 0.225)\n",
      rate12 / 1E6, rate12 / rate3);

  double best = 1E300;
  analysis::UniformRegion region;
  for (int run = 0; run < 3; ++run) {
    const Clock::time_point start = Clock::now();
    region = analysis::FindUniformRegion(twelve, 1E-3L, cage.LargestSide());
    best = std::min(best, Seconds(start));
  }
  std::printf(
      "uniformity of the 12-coil cage at 1E-3 on %d CPUs: %.3f s (goal <= 2 s); ball "
      "%.4Lf m, cube %.4Lf m\n",
      tbb::info::default_concurrency(), best, region.ballRadius, region.cubeHalfSide);

  best = 1E300;
  long double diagonal = 0;
  for (int run = 0; run < 3; ++run) {
    const Clock::time_point start = Clock::now();
    const analysis::SquareMatrix m = analysis::SystemCoilInductances(cage);
    best = std::min(best, Seconds(start));
    diagonal = m[0][0];
  }
  std::printf(
      "the 12 x 12 inductance matrix of the cage (Neumann's integral for the 48 pairs of "
      "coils of different axes) on %d CPUs: %.4f s (goal <= 0.5 s); L(Z1) = %.6Lg H\n",
      tbb::info::default_concurrency(), best, diagonal);
  return 0;
}
