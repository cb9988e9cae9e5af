// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "analysis/field/stop_request.h"
#include "analysis/study/outer_coil_space.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// What the outer coils are adjusted for.
enum class Objective {
  kBall,  // the largest ball around the centre within the tolerance
  kCube,  // the largest axis-aligned cube around the centre within the tolerance
  kFlat,  // the lowest axial derivatives of Bz at the centre vanish, for the actual mean turns
};

// What Optimise is asked for: the objective, its tolerance, the space of the outer coils and how
// hard the searches try.
struct OptimiseRequest {
  Objective objective = Objective::kBall;
  long double tolerance = 1E-3L;  // 0 < tolerance < 1
  // For kFlat the outer length a2 and the shift are varied and b2 follows a2 (varyWidth and
  // varyHeight are not used): two unknowns for the two conditions of a symmetric pair.
  OuterCoilSettings space;
  // The ball and cube searches: the local searches run side by side from the start and from
  // points around it, each with at most `evaluations` candidates, and stop when a step changes
  // the unit coordinates by less than `unitStep`.
  int evaluations = 300;
  double unitStep = 1E-5;
  double startSpread = 0.15;  // how far around the start the other local searches begin (unit)
  // Run the searches in the thin-turn model and refine the best in the given one: for a model
  // far costlier than the thin turns (the whole winding).
  bool thinTurnFirst = false;
  // Asked at every field evaluation; once it asks, Optimise throws Stopped.
  StopRequest stop;
};

// What Optimise found: the start and the optimum (both computed designs), the objective's value
// at each, the searched quantities at each, and how the search ran and stopped.
struct OptimiseResult {
  enum class Outcome {
    kImproved,       // the optimum improves on the start
    kNoImprovement,  // no valid design of the space improves on the start; optimum = start
    kNotConverged,   // flat: no design of the space makes the residuals vanish; the best is given
  };
  Outcome outcome = Outcome::kImproved;
  std::string message;  // for anything but kImproved
  CoilSystem start;     // computed
  CoilSystem optimum;   // computed
  // The objective: ball radius or cube half-side (m), or for kFlat the largest |residual|.
  long double startValue = 0;
  long double optimumValue = 0;
  std::vector<VariableReport> startVariables;  // at the start (clamped into the bounds)
  std::vector<VariableReport> variables;       // at the optimum, with the bounds in force there
  std::vector<int> flatOrders;                 // kFlat: the orders made to vanish
  std::vector<long double> startResiduals, optimumResiduals;  // kFlat
  int evaluations = 0;
  std::string method;      // the optimiser and how it was run
  std::string stopReason;  // what it converged to, as NLopt reports it
};

}  // namespace tessavar::analysis
