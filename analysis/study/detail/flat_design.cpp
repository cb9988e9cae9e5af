// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/detail/flat_design.h"

#include <algorithm>
#include <cmath>

#include "analysis/study/detail/axial_flatness.h"

namespace tessavar::analysis {

namespace {

// Turns the flatness goal into a root search over the outer coils' geometry. A point of the unit
// cube becomes a design, the design becomes mean-turn loops weighted by its current, and SolveFlat
// drives the residuals of those loops' axial field towards zero. OptimiseFlat then judges the
// solution by its worst residual against the start's. The caller must have set result.start and
// result.optimum to the start beforehand, since two early returns leave the optimum untouched.
long double LargestMagnitude(const std::vector<long double>& values) {
  long double largest = 0;
  for (long double v : values)
    largest = std::max(largest, std::fabs(v));
  return largest;
}

}  // namespace

void OptimiseFlat(const CoilSystem& start, SourceKind kind, OuterCoilSettings settings,
                  OptimiseResult& result) {
  // The settings arrive by value, so switching off the winding's width and height here leaves the
  // caller's request unchanged.
  settings.varyWidth = false;
  settings.varyHeight = false;
  const OuterCoilSpace space(start, kind, settings);
  const LoopModel model = [&space](std::span<const double> u) {
    const std::optional<CoilSystem> design = space.Design(u);
    if (!design)
      return std::vector<RectangleLoop>{};
    // Each candidate's own current (the supply's voltage sets it), as ampere-turns at 1 A.
    std::vector<RectangleLoop> loops = MeanTurnLoops(*design);
    // With the current folded into the turns, 100 turns at 2 A count as 200 at 1 A, so candidates
    // with different currents stay comparable.
    for (RectangleLoop& loop : loops)
      loop.turns *= design->I;
    return loops;
  };
  result.startVariables = space.Describe(space.StartPoint());
  result.flatOrders = FlatOrders(space.Symmetric(), space.Dimension());
  // One length scale serves both the start's residuals and the solver's, which makes their
  // magnitudes directly comparable below.
  const long double scale = space.LengthScale();
  const AxialJet startField = AxialField(MeanTurnLoops(start), start.I);
  for (int order : result.flatOrders)
    result.startResiduals.push_back(FlatnessResidual(startField, order, scale));
  result.startValue = LargestMagnitude(result.startResiduals);

  if (result.startValue < kFlatResidualGoal) {
    result.outcome = OptimiseResult::Outcome::kNoImprovement;
    result.message = "the start is flat to these orders already";
    result.method = "none: nothing to solve";
    result.optimumValue = result.startValue;
    result.optimumResiduals = result.startResiduals;
    result.variables = result.startVariables;
    return;
  }
  const int n = space.Dimension();
  const FlatSolution solution = SolveFlat(model, space.StartPoint(), std::vector<double>(n, 0.0),
                                          std::vector<double>(n, 1.0), result.flatOrders, scale);
  result.method = "NLopt LN_BOBYQA on the sum of squared residuals (80-bit Taylor series of Bz)";
  result.stopReason = solution.stopReason;
  result.evaluations = solution.evaluations;
  const std::optional<CoilSystem> optimum = space.Design(solution.x);
  // A refused design or an empty residual list leaves nothing to compare, so the start's figures
  // stand in for the optimum's.
  if (!optimum || solution.residuals.empty()) {
    result.outcome = OptimiseResult::Outcome::kNoImprovement;
    result.message = "no valid design in the search space improves on the start";
    result.optimumValue = result.startValue;
    result.optimumResiduals = result.startResiduals;
    result.variables = space.Describe(space.StartPoint());
    return;
  }
  result.optimum = *optimum;
  result.optimumResiduals = solution.residuals;
  result.optimumValue = LargestMagnitude(solution.residuals);
  result.variables = space.Describe(solution.x);
  // Falling short of the goal can still be progress: from 1E-2 at the start, a solution at 1E-3 is
  // kept as kNotConverged, while one at 2E-2 counts as kNoImprovement.
  if (!solution.converged) {
    result.outcome = result.optimumValue < result.startValue
                         ? OptimiseResult::Outcome::kNotConverged
                         : OptimiseResult::Outcome::kNoImprovement;
    result.message = "no valid design in the search space makes the axial derivatives vanish";
    if (result.outcome == OptimiseResult::Outcome::kNoImprovement) {
      // The solution was already written to the result above, so all four fields go back to the
      // start together.
      result.optimum = result.start;
      result.optimumValue = result.startValue;
      result.optimumResiduals = result.startResiduals;
      result.variables = space.Describe(space.StartPoint());
    }
  }
}

}  // namespace tessavar::analysis
