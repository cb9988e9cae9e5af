// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/optimise.h"
#include "analysis/field/design_source.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlopt.hpp>

#include "analysis/region/uniformity.h"
#include "analysis/study/detail/flat_design.h"
#include "analysis/study/detail/stop_reason.h"
#include "calc/calculation.h"
#include "calc/field.h"
#include "calc/winding.h"

namespace tessavar::analysis {

namespace {

// One local search of the ball or cube: NLopt's Nelder-Mead simplex maximises the region size over
// the unit cube. The size has kinks where the worst direction of the region changes and steps at
// the accuracy of the region's search, so a quadratic model (BOBYQA) stalls early there and
// subplex creeps along the ridge a2 = b2; the plain simplex went furthest in the fewest steps.
// Designs the rules refuse are worse than any valid one, never a penalty to trade against.
struct LocalSearch {
  std::vector<double> u;
  double value = -std::numeric_limits<double>::infinity();
  int evaluations = 0;
  nlopt::result result = nlopt::FAILURE;
};

SourceFactory Stoppable(SourceFactory source, const StopRequest& stop) {
  if (!stop)
    return source;
  return [source = std::move(source), stop](const CoilSystem& s) -> std::unique_ptr<FieldSource> {
    return std::make_unique<StoppableSource>(source(s), stop);
  };
}

// The first step of each local search, in unit coordinates: 5 % of the box.
constexpr double kInitialStep = 0.05;

struct RegionSizeProblem {
  const OuterCoilSpace* space;
  const OptimiseRequest* request;
  const SourceFactory* source;
  int evaluations = 0;
};

double RegionSize(unsigned n, const double* u, double*, void* data) {
  auto* p = static_cast<RegionSizeProblem*>(data);
  ++p->evaluations;
  const std::optional<CoilSystem> design = p->space->Design(std::span<const double>(u, n));
  if (!design)
    return -std::numeric_limits<double>::infinity();
  return static_cast<double>(
      UniformRegionSize(*design, p->request->objective, p->request->tolerance, *p->source));
}

LocalSearch SearchFrom(std::vector<double> u, const OuterCoilSpace& space,
                       const OptimiseRequest& request, const SourceFactory& source,
                       double initialStep) {
  RegionSizeProblem problem{&space, &request, &source};
  const unsigned n = static_cast<unsigned>(u.size());
  nlopt::opt opt(nlopt::LN_NELDERMEAD, n);
  opt.set_lower_bounds(std::vector<double>(n, 0.0));
  opt.set_upper_bounds(std::vector<double>(n, 1.0));
  opt.set_max_objective(RegionSize, &problem);
  opt.set_xtol_abs(request.unitStep);
  opt.set_maxeval(request.evaluations);
  opt.set_initial_step(initialStep);
  LocalSearch search;
  try {
    search.result = opt.optimize(u, search.value);
  } catch (const std::exception&) {
    search.result = nlopt::FAILURE;
  }
  search.u = u;
  search.evaluations = problem.evaluations;
  return search;
}

void OptimiseRegionSize(const OuterCoilSpace& space, const OptimiseRequest& request,
                        const SourceFactory& source, long double startAccuracy,
                        const std::optional<CoilSystem>& seed, OptimiseResult& result) {
  const std::vector<double> start = space.StartPoint();
  result.startVariables = space.Describe(start);
  std::vector<std::vector<double>> starts = {start};
  if (seed)
    starts.push_back(space.PointOf(*seed));
  for (size_t i = 0; i < start.size(); ++i) {
    for (double sign : {-1.0, 1.0}) {
      std::vector<double> u = start;
      u[i] = std::clamp(u[i] + sign * request.startSpread, 0.0, 1.0);
      starts.push_back(u);
    }
  }
  // The searches run in the thin-turn model when a costlier model only refines the result.
  const SourceFactory thinTurn = Stoppable(SourceFactoryOf(FieldModel{}), request.stop);
  const SourceFactory& searched = request.thinTurnFirst ? thinTurn : source;
  std::vector<LocalSearch> searches(starts.size());
  tbb::parallel_for(size_t{0}, starts.size(), [&](size_t i) {
    searches[i] = SearchFrom(starts[i], space, request, searched, kInitialStep);
  });
  // A stopped search ended early as a failure (NLopt catches what its objective throws).
  ThrowIfStopRequested(request.stop);
  const LocalSearch* best = &searches[0];
  for (const LocalSearch& s : searches) {
    result.evaluations += s.evaluations;
    if (s.value > best->value)
      best = &s;
  }
  result.method = "NLopt LN_NELDERMEAD, " + std::to_string(searches.size()) +
                  " local searches side by side from the start and around it";
  if (seed)
    result.method += " and from the mirror-image optimum";
  // The models differ by far less than the search moves, so one short search from the thin-turn
  // optimum, with a tenth of the first step, finds the optimum of the costlier model.
  LocalSearch refined;
  if (request.thinTurnFirst) {
    refined = SearchFrom(best->u, space, request, source, kInitialStep / 10);
    ThrowIfStopRequested(request.stop);
    result.evaluations += refined.evaluations;
    result.method += " in the thin-turn model, then one from its optimum in the model";
    best = &refined;
  }
  result.stopReason = StopReason(static_cast<int>(best->result));
  const std::optional<CoilSystem> optimum = space.Design(best->u);
  if (optimum)
    result.optimumValue = UniformRegionSize(*optimum, request.objective, request.tolerance, source);
  // A gain within the accuracy of the region's search is no gain.
  if (!optimum || !(result.optimumValue > result.startValue + startAccuracy)) {
    result.outcome = OptimiseResult::Outcome::kNoImprovement;
    result.message = "no valid design in the search space improves on the start";
    result.optimumValue = result.startValue;
    result.variables = space.Describe(start);
    return;
  }
  result.optimum = *optimum;
  result.variables = space.Describe(best->u);
}

}  // namespace

long double UniformRegionSize(const CoilSystem& s, Objective objective, long double tolerance,
                              const SourceFactory& source) {
  const std::unique_ptr<FieldSource> field = source(s);
  const UniformRegion region = FindUniformRegion(*field, tolerance, LargestMeanSide(s));
  return objective == Objective::kCube ? region.cubeHalfSide : region.ballRadius;
}

OptimiseResult Optimise(const CoilSystem& start, SourceKind kind, const OptimiseRequest& request,
                        const SourceFactory& unstoppable) {
  // Every model's evaluations, the thin-turn searches' too, ask the stop request.
  const SourceFactory source = Stoppable(unstoppable, request.stop);
  if (!(request.tolerance > 0 && request.tolerance < 1))
    throw OptimiseInputError("the tolerance must lie between 0 and 1");
  OptimiseResult result;
  result.start = start;
  if (auto refused = ValidateAndComputeWinding(result.start, kind))
    throw OptimiseInputError("the start is refused: " + *refused);
  // Without a field at the centre there is no deviation from it, and no derivative relative to it.
  if (!HasCentreField(ThinTurnSource(result.start)))
    throw OptimiseInputError(std::string(kNoCentreField));
  result.optimum = result.start;
  if (request.objective == Objective::kFlat) {
    OptimiseFlat(result.start, kind, request.space, result);
    return result;
  }
  const OuterCoilSpace space(result.start, kind, request.space);
  const std::unique_ptr<FieldSource> field = source(result.start);
  const UniformRegion region =
      FindUniformRegion(*field, request.tolerance, LargestMeanSide(result.start));
  result.startValue =
      request.objective == Objective::kCube ? region.cubeHalfSide : region.ballRadius;
  // Each outer coil on its own doubles the quantities, and a simplex in twice the dimensions
  // stalls short of the mirror-image optimum that the space contains: the pair is optimised as a
  // mirror image first, and that optimum seeds the search of its own.
  std::optional<CoilSystem> seed;
  if (request.space.asymmetric && request.space.varyLow && request.space.varyHigh) {
    OptimiseRequest mirrored = request;
    mirrored.space.asymmetric = false;
    const OptimiseResult pair = Optimise(start, kind, mirrored, unstoppable);
    result.evaluations += pair.evaluations;
    seed = pair.optimum;
  }
  OptimiseRegionSize(space, request, source, region.accuracy, seed, result);
  return result;
}

}  // namespace tessavar::analysis
