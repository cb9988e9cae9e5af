// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/field/stop_request.h"
#include "analysis/study/optimise_result.h"
#include "analysis/system/system.h"

namespace tessavar::analysis {

// Two coils of one circuit that are mirror images of each other about the centre along their
// normal: the same sides, turns, pose and winding, their centres the same across the normal and
// opposite along it. `first` lies on the normal's side.
struct SymmetricPair {
  std::size_t first = 0;
  std::size_t second = 0;
  long double distance = 0;  // of each from the centre along the normal, m
};

// The symmetric layout of one circuit: its pairs, innermost first, and the coil at the centre
// (on the centre's plane across its normal) if any. The turns of each pair are counted relative
// to the reference: the centre coil, else the innermost pair.
struct CircuitPairs {
  std::size_t circuit = 0;
  std::vector<SymmetricPair> pairs;
  std::optional<std::size_t> centreCoil;
};

// The symmetric pairs of each circuit of `system`, in its order of the circuits.
std::vector<CircuitPairs> SymmetricPairsOf(const System& system);

// What OptimiseSystem is asked for: the largest ball or cube at `tolerance` in `model`.
struct SystemOptimiseRequest {
  Objective objective = Objective::kBall;  // kBall or kCube
  long double tolerance = 1E-3L;
  FieldModel model;
  // Each circuit's search: at most `evaluations` candidates, stopping when a step changes the
  // unit coordinates by less than `unitStep`.
  int evaluations = 300;
  double unitStep = 1E-5;
  // A pair's distance from the centre varies within this fraction of the system's largest side
  // either way, and a ratio of turns within this fraction of itself either way.
  long double positionRange = 0.1L;
  long double ratioRange = 0.5L;
  // Asked at every field evaluation; once it asks, OptimiseSystem throws Stopped.
  StopRequest stop;
};

// One varied quantity: "Z1,Z4 distance" (m), "Z1,Z4 turns ratio" (over the reference's turns).
struct SystemVariable {
  std::string name;
  long double start = 0;
  long double value = 0;  // at the optimum
  long double lower = 0;
  long double upper = 0;
};

struct SystemOptimiseResult {
  OptimiseResult::Outcome outcome = OptimiseResult::Outcome::kImproved;
  std::string message;  // for kNoImprovement
  System start, optimum;
  long double startValue = 0, optimumValue = 0;  // the objective, m
  std::vector<SystemVariable> variables;
  int evaluations = 0;
  std::string method;
  std::string stopReason;  // of the last circuit's search
};

// Varies, circuit by circuit, the distances of each circuit's symmetric pairs from the centre
// along their normal and their turns relative to the circuit's reference, for the largest ball
// or cube of the whole system; every candidate keeps every coil clear of the others. Throws
// OptimiseInputError for a tolerance outside (0, 1), coils that meet at the start, no field at
// the centre or nothing to vary (no circuit with current has a pair), and SystemModelError for a
// model a coil cannot be evaluated in.
SystemOptimiseResult OptimiseSystem(const System& start, const SystemOptimiseRequest& request);

}  // namespace tessavar::analysis
