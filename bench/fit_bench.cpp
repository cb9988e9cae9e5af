// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The calibration of a built system, measured on the three-axis cage of four-coil sets (12
// square loops of the merritt4 layout, the Z set of side 1 m, the X and Y sets 3 % and 6 %
// larger, 11 turns, 1 A): `place` free on every coil, the background and its gradient (80
// parameters), fitted to 4 sets of 125 points (a 5 x 5 x 5 grid over the cube of the cage's
// uniform region at 1E-3; the coils off, then each axis on) measured on a cage whose every coil
// is up to 2 mm off and 0.3 degrees turned, in a 40 uT background with a gradient, with 10 nT of
// noise. The fit on one thread (goal <= 10 s) and on every CPU (goal <= 3 s on 15), best of 3.
// Figures only. Usage: tessavar_fit_bench
#include <tbb/global_control.h>
#include <tbb/info.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "analysis/calibration/system_fit.h"
#include "analysis/region/uniformity.h"
#include "analysis/system/layout_system.h"
#include "analysis/system/system_source.h"
#include "bench_clock.h"

namespace {

using namespace tessavar;
using bench::Clock;
using bench::Seconds;

constexpr long double kNoise = 10E-9L;  // T

analysis::System Cage() {
  return analysis::LayoutSystem("merritt4", {1, 1.03L, 1.06L}, {"z", "x", "y"}, 11, 1);
}

// The cage as built: its measured sets and the values the fit should find.
struct Campaign {
  analysis::CalibrationProblem problem;
  std::vector<long double> truth;  // in the parameters' order
};

Campaign Measured(const analysis::System& cage, long double half) {
  std::mt19937_64 random(32);
  std::uniform_real_distribution<long double> shift(-2E-3L, 2E-3L), turn(-0.3L, 0.3L);
  std::normal_distribution<long double> noise(0, kNoise);
  const analysis::FreeKinds kinds{.place = true, .background = true, .gradient = true};
  const std::vector<analysis::FitParameter> parameters =
      analysis::FreeParameters(cage, kinds, {}, 1E-4L);
  std::vector<long double> truth;
  for (const analysis::FitParameter& p : parameters) {
    switch (p.kind) {
      case analysis::FitParameterKind::kShift:
        truth.push_back(shift(random));
        break;
      case analysis::FitParameterKind::kTurn:
        truth.push_back(turn(random));
        break;
      case analysis::FitParameterKind::kBackground:
        truth.push_back(p.axis == 0 ? 20E-6L : p.axis == 1 ? -5E-6L : 40E-6L);
        break;
      default:  // the gradient, T/m
        truth.push_back(0.5E-6L * (p.axis - 2));
    }
  }
  const analysis::ParametrisedSystem built = analysis::Parametrise(cage, parameters, truth);

  std::vector<Vector3> grid;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      for (int k = 0; k < 5; ++k)
        grid.push_back({half * (i - 2) / 2, half * (j - 2) / 2, half * (k - 2) / 2});
  Campaign c{.problem = {.system = cage, .kinds = kinds}, .truth = truth};
  const std::vector<std::vector<long double>> currents = {
      {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const std::vector<long double>& i : currents) {
    analysis::System on = cage;
    for (std::size_t circuit = 0; circuit < on.circuits.size(); ++circuit)
      on.circuits[circuit].current = i[circuit];
    const analysis::SystemSource source(on, {}, built.built);
    analysis::MeasurementSet set{.currents = i, .points = grid};
    for (const Vector3& p : grid) {
      Vector3 b = source.At(p.x, p.y, p.z) + built.background + analysis::Times(built.gradient, p);
      b = b + Vector3{noise(random), noise(random), noise(random)};
      set.field.push_back(b);
      set.sigma.push_back(kNoise);
    }
    c.problem.sets.push_back(set);
  }
  return c;
}

struct Timed {
  double seconds = 1E300;
  analysis::FitReport report;
};

Timed FitBestOf3(const analysis::CalibrationProblem& problem) {
  Timed t;
  for (int run = 0; run < 3; ++run) {
    const Clock::time_point start = Clock::now();
    analysis::FitReport report = analysis::FitSystem(problem);
    const double s = Seconds(start);
    if (s < t.seconds) {
      t.seconds = s;
      t.report = std::move(report);
    }
  }
  return t;
}

// The largest |estimate - truth| / sigma over the parameters.
long double LargestPull(const analysis::FitReport& r, const std::vector<long double>& truth) {
  long double largest = 0;
  for (std::size_t k = 0; k < r.parameters.size(); ++k)
    if (r.parameters[k].uncertainty)
      largest = std::max(
          largest, std::fabs(r.parameters[k].value - truth[k]) / *r.parameters[k].uncertainty);
  return largest;
}

void Print(const char* where, const Timed& t, const std::vector<long double>& truth,
           const char* goal) {
  const analysis::FitReport& r = t.report;
  std::printf(
      "fit of the 12-coil cage (%zu parameters, %zu values) %s: %.3f s (%s); %s after %d "
      "iterations, chi^2/dof %.3Lf, %zu undetermined, largest |pull| %.2Lf\n",
      r.parameters.size(), r.values, where, t.seconds, goal,
      r.converged ? "converged" : "NOT converged", r.iterations, r.sigma.reducedChi2,
      r.undetermined.size(), LargestPull(r, truth));
}

}  // namespace

int main() {
  const analysis::System cage = Cage();
  const analysis::SystemSource nominal(cage, {});
  const analysis::UniformRegion region =
      analysis::FindUniformRegion(nominal, 1E-3L, cage.LargestSide());
  const Campaign c = Measured(cage, region.cubeHalfSide);
  std::printf("4 sets of 125 points over the cube of half side %.4Lf m, noise %.0Lf nT\n",
              region.cubeHalfSide, kNoise * 1E9L);

  Timed one;
  {
    const tbb::global_control single(tbb::global_control::max_allowed_parallelism, 1);
    one = FitBestOf3(c.problem);
  }
  Print("on one thread", one, c.truth, "goal <= 10 s");
  const Timed all = FitBestOf3(c.problem);
  char where[64];
  std::snprintf(where, sizeof where, "on %d CPUs", tbb::info::default_concurrency());
  Print(where, all, c.truth, "goal <= 3 s on 15");
  return 0;
}
