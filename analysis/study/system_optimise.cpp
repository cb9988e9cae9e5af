// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/system_optimise.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <nlopt.hpp>

#include "analysis/field/matrix3.h"
#include "analysis/region/uniformity.h"
#include "analysis/study/detail/stop_reason.h"
#include "analysis/study/optimise.h"
#include "analysis/system/system_contact.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {

namespace {

// Positions equal to this fraction of the system's size are the same: a file's decimals of a
// mirror image.
constexpr long double kSamePlace = 1E-9L;
// The first step of each search, in unit coordinates: 5 % of the box.
constexpr double kInitialStep = 0.05;

// The coil's own z axis turned by its pose: a unit vector that fixes which side of the coil counts
// as positive in the distances below.
Vector3 NormalOf(const SystemCoil& coil) {
  return Times(RotationOf(coil.pose), {0, 0, 1});
}

// The comparisons are exact and include the sign of the turns and the pose, so a mirror image
// described with a flipped pose does not count as alike. Name and centre are left out, since the
// centres of a pair must differ.
bool Alike(const SystemCoil& p, const SystemCoil& q) {
  return p.circuit == q.circuit && p.a == q.a && p.b == q.b && p.turns == q.turns &&
         p.pose == q.pose && p.winding == q.winding;
}

// One varied quantity of a circuit: a pair's distance or its ratio of turns.
struct Knob {
  std::size_t pair = 0;
  bool ratio = false;
  // Metres for a distance; for a ratio, a pure number that multiplies referenceTurns.
  long double lower = 0, upper = 0;
};

// The knobs of one circuit's search, in the order of the unit coordinates. `layout` is borrowed
// and must outlive the space.
struct CircuitSpace {
  const CircuitPairs* layout;
  std::vector<Knob> knobs;
  long double referenceTurns = 0;
};

// Ordered by position in the system, not by side of the centre, so the name does not depend on
// which coil is `first`.
std::string PairName(const System& s, const SymmetricPair& p) {
  const auto [one, other] = std::minmax(p.first, p.second);
  return s.coils[one].name + "," + s.coils[other].name;
}

// `system` with the circuit's pairs at the values of `u` (unit coordinates of its knobs).
System Candidate(const System& system, const CircuitSpace& space, const std::vector<double>& u) {
  System s = system;
  for (std::size_t i = 0; i < space.knobs.size(); ++i) {
    const Knob& knob = space.knobs[i];
    // Linear from the unit coordinate: with bounds 0.1 and 0.3, u = 0.25 gives 0.15.
    const long double v = knob.lower + static_cast<long double>(u[i]) * (knob.upper - knob.lower);
    const SymmetricPair& pair = space.layout->pairs[knob.pair];
    SystemCoil& first = s.coils[pair.first];
    SystemCoil& second = s.coils[pair.second];
    if (knob.ratio) {
      first.turns = second.turns = v * space.referenceTurns;
    } else {
      // Only the part of the centre along the normal changes. With n = (0, 0, 1), v = 0.5 and a
      // centre at (0.1, 0, 0.4), the pair moves to (0.1, 0, 0.5) and (0.1, 0, -0.5). The second
      // coil takes its sideways offset from the first, so the two stay exact mirror images.
      const Vector3 n = NormalOf(first);
      const Vector3 across = first.centre - Dot(first.centre, n) * n;
      first.centre = across + v * n;
      second.centre = across - v * n;
    }
  }
  return s;
}

long double RegionSize(const System& s, const SystemOptimiseRequest& r) {
  const StoppableSource field(std::make_unique<SystemSource>(s, r.model), r.stop);
  const UniformRegion region = FindUniformRegion(field, r.tolerance, s.LargestSide());
  return r.objective == Objective::kCube ? region.cubeHalfSide : region.ballRadius;
}

// What CandidateSize gets through NLopt's void pointer. `evaluations` also counts the candidates
// that are refused.
struct Problem {
  const System* system;
  const CircuitSpace* space;
  const SystemOptimiseRequest* request;
  int evaluations = 0;
};

// The objective NLopt maximises, so a refused layout returns minus infinity and loses to any real
// size. The unnamed argument is the gradient, which the derivative-free Nelder-Mead search does
// not use.
double CandidateSize(unsigned n, const double* u, double*, void* data) {
  auto* p = static_cast<Problem*>(data);
  ++p->evaluations;
  const System s = Candidate(*p->system, *p->space, std::vector<double>(u, u + n));
  // Coils that meet, or a pair through the centre, are no layout to build.
  for (const SymmetricPair& pair : p->space->layout->pairs)
    if (!(Dot(s.coils[pair.first].centre, NormalOf(s.coils[pair.first])) > 0))
      return -std::numeric_limits<double>::infinity();
  // Tested before the region search, so no field is computed for a refused layout.
  if (MeetingSystemCoilsRefusal(s))
    return -std::numeric_limits<double>::infinity();
  return static_cast<double>(RegionSize(s, *p->request));
}

}  // namespace

// Gives one entry per circuit, in the system's order, even when a circuit has no pairs. Each coil
// joins at most one pair: the first unused match in file order takes it.
std::vector<CircuitPairs> SymmetricPairsOf(const System& system) {
  const long double same = kSamePlace * system.LargestSide();
  std::vector<CircuitPairs> layouts;
  for (std::size_t c = 0; c < system.circuits.size(); ++c) {
    CircuitPairs layout;
    layout.circuit = c;
    std::vector<std::size_t> coils;
    for (std::size_t k = 0; k < system.coils.size(); ++k)
      if (system.coils[k].circuit == system.circuits[c].name)
        coils.push_back(k);
    std::vector<bool> used(system.coils.size(), false);
    for (std::size_t i : coils) {
      if (used[i])
        continue;
      const SystemCoil& p = system.coils[i];
      const Vector3 n = NormalOf(p);
      const long double along = Dot(p.centre, n);
      const Vector3 across = p.centre - along * n;
      // The coil's plane passes through the origin, so it has no distance to vary. The first such
      // coil becomes the centre coil; later ones are left as they are.
      if (std::fabs(along) <= same) {
        if (!layout.centreCoil) {
          layout.centreCoil = i;
          used[i] = true;
        }
        continue;
      }
      for (std::size_t j : coils) {
        if (j == i || used[j] || !Alike(p, system.coils[j]))
          continue;
        const SystemCoil& q = system.coils[j];
        const long double qAlong = Dot(q.centre, n);
        const Vector3 qAcross = q.centre - qAlong * n;
        // A mirror image in the plane through the origin normal to n has the opposite distance
        // along n and the same offset across it: +0.25 and -0.25 match if their offsets agree.
        if (std::fabs(along + qAlong) > same || Norm(across - qAcross) > same)
          continue;
        used[i] = used[j] = true;
        // `first` is the coil on the side its normal points to, so the distance is positive.
        // Candidate and CandidateSize rely on this order.
        layout.pairs.push_back(along > 0 ? SymmetricPair{i, j, along}
                                         : SymmetricPair{j, i, -along});
        break;
      }
    }
    // Nearest pair first: pairs[0] serves as the turns reference when the circuit has no centre
    // coil.
    std::sort(
        layout.pairs.begin(), layout.pairs.end(),
        [](const SymmetricPair& x, const SymmetricPair& y) { return x.distance < y.distance; });
    layouts.push_back(layout);
  }
  return layouts;
}

// Checks the request, measures the start, then searches circuit by circuit. Each search begins
// from the best system so far, so an accepted layout of one circuit is the background for the
// next.
SystemOptimiseResult OptimiseSystem(const System& start, const SystemOptimiseRequest& request) {
  if (!(request.tolerance > 0 && request.tolerance < 1))
    throw OptimiseInputError("the tolerance must lie between 0 and 1");
  if (request.objective != Objective::kBall && request.objective != Objective::kCube)
    throw OptimiseInputError("a system is optimised for the ball or the cube");
  if (const auto meet = MeetingSystemCoilsRefusal(start))
    throw OptimiseInputError("the start is refused: " + *meet);
  if (!HasCentreField(SystemSource(start, request.model)))
    throw OptimiseInputError(std::string(kNoCentreField));
  const std::vector<CircuitPairs> layouts = SymmetricPairsOf(start);
  const long double size = start.LargestSide();

  SystemOptimiseResult result;
  result.start = start;
  result.optimum = start;
  long double accuracy = 0;
  {
    const StoppableSource field(std::make_unique<SystemSource>(start, request.model), request.stop);
    const UniformRegion region = FindUniformRegion(field, request.tolerance, size);
    result.startValue =
        request.objective == Objective::kCube ? region.cubeHalfSide : region.ballRadius;
    result.optimumValue = result.startValue;
    // Kept as the threshold that a gain must exceed, both per circuit and at the end.
    accuracy = region.accuracy;
  }
  int searched = 0;
  for (const CircuitPairs& layout : layouts) {
    // A circuit without current adds no field: its layout changes nothing but the clearances.
    if (layout.pairs.empty() || start.circuits[layout.circuit].current == 0)
      continue;
    CircuitSpace space{&layout, {}, 0};
    space.referenceTurns = layout.centreCoil ? start.coils[*layout.centreCoil].turns
                                             : start.coils[layout.pairs[0].first].turns;
    for (std::size_t i = 0; i < layout.pairs.size(); ++i) {
      const long double d = layout.pairs[i].distance;
      const long double reach = request.positionRange * size;
      // The floor of 1 % of the distance keeps each coil on its own side of the centre. With d =
      // 0.2, size 1 and a range of 0.3, the bounds are 0.002 and 0.5.
      space.knobs.push_back({i, false, std::max(d - reach, d * 0.01L), d + reach});
      // The reference pair's ratio would be 1 by definition, so only its distance is varied.
      const bool reference = !layout.centreCoil && i == 0;
      if (!reference && space.referenceTurns != 0) {
        const long double r = start.coils[layout.pairs[i].first].turns / space.referenceTurns;
        const long double lo = r * (1 - request.ratioRange), hi = r * (1 + request.ratioRange);
        // A negative ratio swaps the ends: r = -2 with a range of 0.1 gives lo = -1.8 and hi =
        // -2.2, which are stored as -2.2 to -1.8.
        space.knobs.push_back({i, true, std::min(lo, hi), std::max(lo, hi)});
      }
    }
    const unsigned n = static_cast<unsigned>(space.knobs.size());
    std::vector<double> u(n);
    for (unsigned i = 0; i < n; ++i) {
      const Knob& k = space.knobs[i];
      const SymmetricPair& pair = layout.pairs[k.pair];
      // This circuit has not been searched yet, so its turns and distances in the optimum are
      // still those of the start.
      const long double v =
          k.ratio ? result.optimum.coils[pair.first].turns / space.referenceTurns : pair.distance;
      u[i] = static_cast<double>((v - k.lower) / (k.upper - k.lower));
    }
    // The problem points at result.optimum, which must therefore stay unchanged until the search
    // has ended.
    Problem problem{&result.optimum, &space, &request};
    nlopt::opt opt(nlopt::LN_NELDERMEAD, n);
    opt.set_lower_bounds(std::vector<double>(n, 0.0));
    opt.set_upper_bounds(std::vector<double>(n, 1.0));
    opt.set_max_objective(CandidateSize, &problem);
    opt.set_xtol_abs(request.unitStep);
    opt.set_maxeval(request.evaluations);
    opt.set_initial_step(kInitialStep);
    double best = -std::numeric_limits<double>::infinity();
    nlopt::result status = nlopt::FAILURE;
    // NLopt's C++ interface reports failures by throwing. Catching them here lets the remaining
    // circuits still be searched.
    try {
      status = opt.optimize(u, best);
    } catch (const std::exception&) {
      status = nlopt::FAILURE;
    }
    // A stopped search ended early as a failure (NLopt catches what its objective throws).
    ThrowIfStopRequested(request.stop);
    ++searched;
    result.evaluations += problem.evaluations;
    // Overwritten by each circuit, so the last search's reason is the one reported, while the
    // evaluations add up.
    result.stopReason = StopReason(static_cast<int>(status));
    const System candidate = Candidate(result.optimum, space, u);
    for (std::size_t i = 0; i < n; ++i) {
      const Knob& k = space.knobs[i];
      const SymmetricPair& pair = layout.pairs[k.pair];
      const std::string name = PairName(start, pair) + (k.ratio ? " turns ratio" : " distance");
      const long double before =
          k.ratio ? start.coils[pair.first].turns / space.referenceTurns : pair.distance;
      const long double after =
          k.ratio ? candidate.coils[pair.first].turns / space.referenceTurns
                  : Dot(candidate.coils[pair.first].centre, NormalOf(candidate.coils[pair.first]));
      result.variables.push_back({name, before, after, k.lower, k.upper});
    }
    // A gain within the accuracy of the region's search is no gain.
    if (std::isfinite(best) && static_cast<long double>(best) > result.optimumValue + accuracy) {
      result.optimum = candidate;
      // Measured again because `best` passed through NLopt as a double.
      result.optimumValue = RegionSize(candidate, request);
    } else {
      // The candidate was rejected, so the n entries just added go back to their start values;
      // those of earlier circuits stay.
      for (std::size_t i = result.variables.size() - n; i < result.variables.size(); ++i)
        result.variables[i].value = result.variables[i].start;
    }
  }
  if (searched == 0)
    throw OptimiseInputError(
        "nothing to vary: no circuit with current has a symmetric pair of coils");
  result.method =
      "NLopt LN_NELDERMEAD, one local search per circuit with current, circuit by "
      "circuit, " +
      std::to_string(searched) + " in all";
  // Reached when no circuit's candidate was accepted; the start is then returned as the optimum.
  if (!(result.optimumValue > result.startValue + accuracy)) {
    result.outcome = OptimiseResult::Outcome::kNoImprovement;
    result.message = "no layout of the pairs improves on the start";
    result.optimum = start;
    result.optimumValue = result.startValue;
  }
  return result;
}

}  // namespace tessavar::analysis
