// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The field analysis: the inductance matrix of the three coils, and the field at one point in
// the thin-turn model against the whole winding at its default grid (and one finer grid), on the
// window's default design and its Merritt layout. Ends with a summary of the targets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/coupling/inductance.h"
#include "analysis/field/field_source.h"
#include "analysis/field/winding_source.h"
#include "analysis/region/uniformity.h"
#include "analysis_designs.h"
#include "summary_reporter.h"

namespace tessavar::bench {
namespace {

using analysis::CoilInductances;
using analysis::DriveFiguresOf;
using analysis::ThinTurnSource;
using analysis::WindingSource;

void InductanceMatrix(benchmark::State& state, bool merritt) {
  const CoilSystem s = DefaultDesign(merritt);
  for (auto _ : state) {
    const analysis::InductanceMatrix m = CoilInductances(s);
    const analysis::DriveFigures f = DriveFiguresOf(s, m);
    benchmark::DoNotOptimize(f);
  }
}

// The field at the general point (0.1, 0.2, 0.3) of the source `make` builds for the design.
template <class Make>
void FieldAtPoint(benchmark::State& state, bool merritt, Make make) {
  const CoilSystem s = DefaultDesign(merritt);
  const auto source = make(s);
  for (auto _ : state) {
    long double x = 0.1L, y = 0.2L, z = 0.3L;
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    benchmark::DoNotOptimize(z);
    Vector3 b = source.At(x, y, z);
    benchmark::DoNotOptimize(b);
  }
}

void BuildWinding(benchmark::State& state) {
  const CoilSystem s = DefaultDesign(true);
  for (auto _ : state) {
    WindingSource source(s);
    benchmark::DoNotOptimize(source);
  }
}

// Both default tolerances of the uniform region, as `tessavar-calc uniformity --merritt --model
// winding` computes them, on all cores.
void UniformityWithWinding(benchmark::State& state) {
  const CoilSystem s = DefaultDesign(true);
  long double scale = 0;
  for (CoilIndex k : kCoils)
    scale = std::max({scale, s.am[k], s.bm[k]});
  const WindingSource source(s);
  for (auto _ : state) {
    for (long double tolerance : {1E-3L, 1E-2L}) {
      analysis::UniformRegion region = analysis::FindUniformRegion(source, tolerance, scale);
      benchmark::DoNotOptimize(region);
    }
  }
}

constexpr const char* kMatrix = "Inductance/matrix and drive figures (Merritt)";
constexpr const char* kThin = "Field/thin-turn (Merritt)";
constexpr const char* kWinding = "Field/winding=6x6 (Merritt)";
constexpr const char* kUniformity = "Uniformity/both tolerances, winding=6x6 (Merritt)";

ThinTurnSource ThinTurn(const CoilSystem& s) {
  return ThinTurnSource(s);
}
WindingSource DefaultWinding(const CoilSystem& s) {
  return WindingSource(s);
}
WindingSource FineWinding(const CoilSystem& s) {
  return WindingSource(s, 12, 12);
}

void RegisterAll() {
  benchmark::RegisterBenchmark("Inductance/matrix and drive figures (default)", InductanceMatrix,
                               false);
  benchmark::RegisterBenchmark(kMatrix, InductanceMatrix, true);
  benchmark::RegisterBenchmark("Field/thin-turn (default)", FieldAtPoint<decltype(&ThinTurn)>,
                               false, &ThinTurn);
  benchmark::RegisterBenchmark(kThin, FieldAtPoint<decltype(&ThinTurn)>, true, &ThinTurn);
  benchmark::RegisterBenchmark(kWinding, FieldAtPoint<decltype(&DefaultWinding)>, true,
                               &DefaultWinding);
  benchmark::RegisterBenchmark("Field/winding=12x12 (Merritt)",
                               FieldAtPoint<decltype(&FineWinding)>, true, &FineWinding);
  benchmark::RegisterBenchmark("WindingSource/build 6x6 with its error estimate (Merritt)",
                               BuildWinding);
  // About a second each: a few single runs.
  benchmark::RegisterBenchmark(kUniformity, UniformityWithWinding)
      ->Iterations(1)
      ->Repetitions(5)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

}  // namespace
}  // namespace tessavar::bench

int main(int argc, char** argv) {
  using namespace tessavar::bench;
  if (!InitializeFigureRun(argc, argv))
    return 1;

  RegisterAll();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double matrix = reporter.Nanoseconds(kMatrix);
  const double thin = reporter.Nanoseconds(kThin);
  const double winding = reporter.Nanoseconds(kWinding);
  const double uniformity = reporter.Nanoseconds(kUniformity);
  PrintTargets({
      {"Inductance matrix, series L, tau, energy", matrix < 0 ? -1 : matrix / 1E6, 10, true, "ms"},
      {"Uniformity, both tolerances, winding=6x6, all cores",
       uniformity < 0 ? -1 : uniformity / 1E9, 10, true, "s"},
  });
  if (thin > 0 && winding > 0)
    std::printf("Field per point: thin-turn %.3f us, winding=6x6 %.3f us, %.1f times the cost\n",
                thin / 1000, winding / 1000, winding / thin);
  return 0;
}
