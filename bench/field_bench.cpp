// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The field analysis, measured: points per second of the 80-bit field on one core and on all
// cores against numpy's float64 rate measured in the same run, a 101^3 grid written as CSV by
// the program, and both tolerances of the uniform region. Figures only.
// Usage: tessavar_field_bench <tessavar-calc> <bench/numpy_field_rate.py>
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "analysis/field/field_source.h"
#include "analysis/region/uniformity.h"
#include "bench_clock.h"
#include "merritt_loops.h"

namespace {

using namespace tessavar;
using bench::Clock;
using bench::MerrittLoops;
using bench::Seconds;

// The best of five runs over the points, on as many threads as the control allows. The points
// go to the threads in blocks of a few hundred, each far more work than the scheduling of a
// block, and the output is written once before the clock starts, so that no run pays for the
// first touch of its pages: what is timed is the field and nothing else.
double PointsPerSecond(const analysis::FieldSource& source,
                       const std::vector<std::array<long double, 3>>& points,
                       std::vector<Vector3>& out) {
  constexpr std::size_t kGrain = 256;
  std::fill(out.begin(), out.end(), Vector3{});
  double best = 1E300;
  for (int run = 0; run < 5; ++run) {
    const Clock::time_point start = Clock::now();
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, points.size(), kGrain),
                      [&](const tbb::blocked_range<std::size_t>& block) {
                        for (std::size_t i = block.begin(); i != block.end(); ++i)
                          out[i] = source.At(points[i][0], points[i][1], points[i][2]);
                      });
    best = std::min(best, Seconds(start));
  }
  return points.size() / best;
}

double NumpyRate(const std::string& script) {
  const std::string command =
      "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 "
      "/usr/bin/python3 '" +
      script + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  double rate = 0;
  if (pipe) {
    if (std::fscanf(pipe, "numpy points/s: %lf", &rate) != 1)
      rate = 0;
    pclose(pipe);
  }
  return rate;
}

double TimeCommand(const std::string& command, int runs) {
  double best = 1E300;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0)
      return -1;
    best = std::min(best, Seconds(start));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tessavar_field_bench <tessavar-calc> <numpy_field_rate.py>\n");
    return 2;
  }
  const std::string calc = argv[1];
  const int cores = tbb::info::default_concurrency();
  const analysis::ThinTurnSource source(MerrittLoops());
  std::vector<std::array<long double, 3>> points(4'000'000);
  std::mt19937_64 random(20);
  std::uniform_real_distribution<long double> coordinate(-0.3L, 0.3L);
  for (auto& p : points)
    p = {coordinate(random), coordinate(random), coordinate(random)};

  std::vector<Vector3> out(points.size());
  double oneCore = 0;
  {
    const tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
    oneCore = PointsPerSecond(source, points, out);
  }
  const double allCores = PointsPerSecond(source, points, out);
  const double numpy = NumpyRate(argv[2]);
  std::printf("field, three square loops, 80 bits: %.3g points/s on one core, %.3g on %d cores\n",
              oneCore, allCores, cores);
  std::printf("numpy float64 closed form, one core, same run: %.3g points/s\n", numpy);
  std::printf(
      "one core / numpy: %.2f (goal >= 3); all cores / (cores x one core): %.2f "
      "(goal >= 0.8)\n",
      numpy > 0 ? oneCore / numpy : 0, allCores / (cores * oneCore));

  const std::string csv = "/tmp/tessavar_field_bench.csv";
  const double grid =
      TimeCommand("'" + calc +
                      "' field --merritt --grid -0.2:0.2:101,-0.2:0.2:101,-0.2:0.2:101"
                      " --output " +
                      csv,
                  3);
  std::remove(csv.c_str());
  std::printf(
      "101 x 101 x 101 grid to CSV by tessavar-calc field, %d cores: %.3f s (goal <= 2 s "
      "on 15 cores)\n",
      cores, grid);

  const double uniformity = TimeCommand("'" + calc + "' uniformity --merritt >/dev/null", 5);
  std::printf(
      "tessavar-calc uniformity --merritt, tolerances 1E-3 and 1E-2: %.3f s (goal <= 1 s)\n",
      uniformity);
  const Clock::time_point start = Clock::now();
  for (long double e : {1E-3L, 1E-2L})
    analysis::FindUniformRegion(source, e, 1);
  std::printf("FindUniformRegion, both tolerances, in the process: %.3f s\n", Seconds(start));
  return 0;
}
