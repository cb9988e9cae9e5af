// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/detail/axial_flatness.h"

#include <cmath>
#include <limits>
#include <nlopt.hpp>

#include "analysis/study/detail/stop_reason.h"

namespace tessavar::analysis {

// Finds coil parameters that make the on-axis field flat at the centre. A model turns parameters
// into loops, their Taylor series gives a dimensionless residual per order, and a bounded
// optimiser drives the sum of squares towards zero. The end point is then evaluated again, so
// convergence is judged by the residuals and not by why the optimiser stopped.
AxialJet AxialField(std::span<const RectangleLoop> loops, long double current) {
  return AxialFieldSeries<kFlatOrder>(loops, current);
}

std::vector<RectangleLoop> MeanTurnLoops(const CoilSystem& s) {
  std::vector<RectangleLoop> loops;
  for (CoilIndex k : kCoils)
    loops.push_back({.a = s.am[k], .b = s.bm[k], .turns = s.N[k], .centre = {0, 0, s.zCoil(k)}});
  return loops;
}

long double FlatnessResidual(const AxialJet& field, int order, long double lengthScale) {
  // Dividing by c[0] cancels the current, which is why the solver can evaluate at 1 A.
  return field.c[order] * std::pow(lengthScale, static_cast<long double>(order)) / field.c[0];
}

std::vector<int> FlatOrders(bool symmetric, int unknowns) {
  const std::vector<int> all = symmetric ? std::vector<int>{2, 4} : std::vector<int>{1, 2, 3, 4};
  // Takes the lowest orders first and caps them at the list: symmetric with 3 unknowns gives {2,
  // 4}, otherwise {1, 2, 3}.
  return {all.begin(), all.begin() + std::min<int>(unknowns, static_cast<int>(all.size()))};
}

namespace {

struct FlatProblem {
  const LoopModel* model;
  // A view, like the model pointer: both must outlive the optimisation.
  std::span<const int> orders;
  long double lengthScale;
  int evaluations = 0;
};

// The sum of squared residuals; infinite outside the valid space, so no step can land there.
double SquaredResiduals(unsigned n, const double* x, double*, void* data) {
  auto* problem = static_cast<FlatProblem*>(data);
  // Counted before the model runs, so rejected candidates count too.
  ++problem->evaluations;
  const std::vector<RectangleLoop> loops = (*problem->model)(std::span<const double>(x, n));
  if (loops.empty())
    return std::numeric_limits<double>::infinity();
  const AxialJet field = AxialField(loops, 1);
  long double sum = 0;
  for (int order : problem->orders) {
    const long double r = FlatnessResidual(field, order, problem->lengthScale);
    sum += r * r;
  }
  // A NaN, as from 0 / 0 when c[0] vanishes, also becomes infinity, so the optimiser can rank the
  // point as worst.
  return std::isfinite(sum) ? static_cast<double>(sum) : std::numeric_limits<double>::infinity();
}

}  // namespace

FlatSolution SolveFlat(const LoopModel& model, std::vector<double> start,
                       const std::vector<double>& lower, const std::vector<double>& upper,
                       std::span<const int> orders, long double lengthScale) {
  FlatSolution solution;
  FlatProblem problem{&model, orders, lengthScale};
  const unsigned n = static_cast<unsigned>(start.size());
  nlopt::opt opt(nlopt::LN_BOBYQA, n);
  opt.set_lower_bounds(lower);
  opt.set_upper_bounds(upper);
  opt.set_min_objective(SquaredResiduals, &problem);
  // The squared residuals reach the 80-bit noise (about 1E-36) long before the parameters stop
  // moving in double precision; stop at either.
  opt.set_stopval(1E-32);
  opt.set_xtol_rel(1E-15);
  opt.set_maxeval(2000);
  std::vector<double> step(n);
  // A twentieth of each side of the box: bounds 0 and 2 give a first step of 0.1.
  for (unsigned i = 0; i < n; ++i)
    step[i] = (upper[i] - lower[i]) / 20;
  opt.set_initial_step(step);
  double value = 0;
  try {
    const nlopt::result r = opt.optimize(start, value);
    // The goal of the sum of squares is the rounding level of the residuals.
    solution.stopReason = r == nlopt::STOPVAL_REACHED ? "the residuals reached the rounding level"
                                                      : StopReason(static_cast<int>(r));
  } catch (const std::exception& e) {
    solution.stopReason = std::string("optimiser stopped: ") + e.what();
  }
  // The optimiser works in place, so `start` now holds its result.
  solution.x = start;
  solution.evaluations = problem.evaluations;
  const std::vector<RectangleLoop> loops = model(solution.x);
  solution.converged = !loops.empty();
  if (!loops.empty()) {
    const AxialJet field = AxialField(loops, 1);
    for (int order : orders) {
      solution.residuals.push_back(FlatnessResidual(field, order, lengthScale));
      // Negated so that a NaN residual counts as not converged.
      if (!(std::fabs(solution.residuals.back()) < kFlatResidualGoal))
        solution.converged = false;
    }
  }
  return solution;
}

}  // namespace tessavar::analysis
