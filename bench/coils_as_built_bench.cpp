// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The coils as built, measured on the Merritt layout of the default texts: the closed-form
// gradient against the field at a point (one core), the forces of the thin-turn model, and the
// tolerance study of placement errors at 1E-3 on all cores for two sample counts (linear in the
// samples). Figures only; targets: gradient <= 3 x field, forces <= 10 ms, 1000 samples <= 30 s.
// Usage: tessavar_coils_as_built_bench [samples]
#include <tbb/info.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analysis/coupling/forces.h"
#include "analysis/field/placed_source.h"
#include "analysis/study/tolerance_study.h"
#include "analysis_designs.h"
#include "bench_clock.h"

namespace {

using namespace tessavar;
using bench::Clock;
using bench::Seconds;

// Nanoseconds per point of `evaluate` over a spread of points of the central volume, best of 5.
template <class Evaluate>
double NanosecondsPerPoint(const Evaluate& evaluate) {
  constexpr int kPoints = 200000;
  double best = 1E300;
  volatile long double sink = 0;
  for (int run = 0; run < 5; ++run) {
    const Clock::time_point start = Clock::now();
    long double sum = 0;
    for (int i = 0; i < kPoints; ++i) {
      const long double t = i / static_cast<long double>(kPoints);
      sum += evaluate(0.3L * t - 0.1L, 0.2L * t, 0.25L - 0.5L * t);
    }
    sink = sink + sum;
    best = std::min(best, Seconds(start) * 1E9 / kPoints);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t samples = argc > 1 ? std::atoll(argv[1]) : 1000;
  const CoilSystem s = bench::DefaultDesign(true);
  analysis::CoilsAsBuilt tilted;
  tilted[HIGH].place = {0.001L, 0, 0, 0.5L, 0, 0};
  const analysis::PlacedSource source(s, tilted, {});

  const double field = NanosecondsPerPoint(
      [&](long double x, long double y, long double z) { return source.At(x, y, z).z; });
  const double gradient = NanosecondsPerPoint([&](long double x, long double y, long double z) {
    return source.GradientAt(x, y, z)[2][2];
  });
  std::printf("field at a point     %8.1f ns (one core, one coil tilted)\n", field);
  std::printf("gradient at a point  %8.1f ns = %.2f x the field (target <= 3)\n", gradient,
              gradient / field);

  double forces = 1E300;
  for (int run = 0; run < 20; ++run) {
    const Clock::time_point start = Clock::now();
    const analysis::ForceResult r = analysis::CoilForces(source);
    forces = std::min(forces, Seconds(start));
    if (r.coils[HIGH].force[2] == 0)
      std::printf("no force?\n");
  }
  std::printf("forces, thin-turn    %8.3f ms (target <= 10)\n", forces * 1E3);

  analysis::ToleranceBounds bounds{};
  for (auto q : {analysis::kDx, analysis::kDy, analysis::kDz})
    bounds[q] = 0.001L;
  for (auto q : {analysis::kRx, analysis::kRy, analysis::kRz})
    bounds[q] = 0.1L;
  std::vector<double> times;
  for (std::int64_t n : {samples / 4, samples}) {
    analysis::ToleranceStudyOptions o;
    o.samples = n;
    o.seed = 1;
    const Clock::time_point start = Clock::now();
    const analysis::ToleranceStudy study = analysis::RunToleranceStudy(s, bounds, o, {});
    times.push_back(Seconds(start));
    std::printf(
        "tolerance, %5lld samples at 1E-3, 6 placement bounds: %7.2f s on %d cores "
        "(median ball %.5Lg m)\n",
        static_cast<long long>(n), times.back(), tbb::info::default_concurrency(),
        study.percentiles.at[1].ballRadius);
  }
  std::printf(
      "tolerance, per sample: %.1f ms at %lld, %.1f ms at %lld (linear if equal; the "
      "one-at-a-time part is fixed)\n",
      times[0] * 1E3 / static_cast<double>(samples / 4), static_cast<long long>(samples / 4),
      times[1] * 1E3 / static_cast<double>(samples), static_cast<long long>(samples));
  return 0;
}
