// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The convergence table of the README: the window's default design after the Merritt layout, its
// centre field B0 and the radii of the balls within which the field keeps to 0.1 % and 1 % of
// B0, in the thin-turn model and in the whole-winding model as its grid is refined. Prints a
// Markdown table; a figure, not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include "analysis/field/field_source.h"
#include "analysis/field/winding_source.h"
#include "analysis/region/uniformity.h"
#include "analysis_designs.h"

namespace {

using namespace tessavar;

void Row(const analysis::FieldSource& source, long double scale) {
  const auto start = std::chrono::steady_clock::now();
  const long double B0 = source.At(0, 0, 0).z;
  const analysis::UniformRegion fine = analysis::FindUniformRegion(source, 1E-3L, scale);
  const analysis::UniformRegion coarse = analysis::FindUniformRegion(source, 1E-2L, scale);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("| %-12s | %.12Le | %.7Lf | %.7Lf | %.1Le | %.2f |\n", source.ModelName().c_str(), B0,
              fine.ballRadius, coarse.ballRadius, source.RelativeErrorEstimate(), seconds);
}

}  // namespace

int main() {
  const CoilSystem s = bench::DefaultDesign(true);
  long double scale = 0;
  for (CoilIndex k : kCoils)
    scale = std::max({scale, s.am[k], s.bm[k]});
  std::printf(
      "| model | B0, T | ball radius 0.1 %%, m | ball radius 1 %%, m | error estimate | "
      "time, s |\n");
  std::printf("|---|---|---|---|---|---|\n");
  Row(analysis::ThinTurnSource(s), scale);
  for (int n : {1, 2, 3, 4, 6, 8, 12, 16})
    Row(analysis::WindingSource(s, n, n), scale);
  return 0;
}
