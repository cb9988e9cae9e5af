// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/study/optimise.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// What the comparison of the start and the optimum shows for one design.
struct DesignFigures {
  long double ballRadius = 0;    // m, at the tolerance
  long double cubeHalfSide = 0;  // m, at the tolerance
  long double B0 = 0;            // T
  long double R = 0;             // ohm
  long double P = 0;             // W
  long double m = 0;             // kg
};

// Everything optimise prints.
struct OptimiseReport {
  OptimiseResult result;
  std::string objective;  // "ball", "cube", "flat"
  long double tolerance = 0;
  std::string model;
  // Of the optimum: every input field's object name and text, in reading order.
  std::vector<std::pair<std::string, std::string>> texts;
  DesignFigures start, optimum;
};

// The optimum as a user gets it back: every input field's object name and text in reading order,
// and the computed design those texts give. The front ends own the texts (their conversion and
// the window's Calculate), so each gives this round trip; it throws when the texts are refused.
struct OptimumTexts {
  std::vector<std::pair<std::string, std::string>> texts;
  CoilSystem system;
};
using OptimumRoundTrip = std::function<OptimumTexts(const CoilSystem& optimum)>;

// The optimum's texts compute to a design whose ball or cube is not the one found: the texts
// would hand the user another design than the report describes.
class OptimumTextsMismatch : public std::runtime_error {
 public:
  OptimumTextsMismatch(long double given, long double found);
  long double given, found;  // m
};

// The name the reports give an outcome: "improved", "no_improvement", "not_converged".
const char* OutcomeName(OptimiseResult::Outcome outcome);
// The start value of the i-th searched quantity (0 when the search reported none there).
long double StartValue(const OptimiseResult& r, std::size_t i);
// How far a quantity's optimum lies from the nearer of its bounds.
long double DistanceFromBounds(const VariableReport& v);

// The name the reports give the objective: "ball", "cube", "flat".
const char* ObjectiveName(Objective objective);

// The whole of optimise: the search from the computed design `start`, the optimum's texts
// through `roundTrip`, and the start and the optimum compared in the model. Throws what
// Optimise throws, Stopped when request.stop asks, and OptimumTextsMismatch.
OptimiseReport OptimiseDesign(const CoilSystem& start, SourceKind kind,
                              const OptimiseRequest& request, const FieldModel& model,
                              const OptimumRoundTrip& roundTrip);

// FIELD=TEXT lines, one per input field in reading order, for stdout.
std::string TextLines(const OptimiseReport& r);
// The people's report for stderr: the method and what it converged to, each quantity with its
// bounds and its distance from them, and the table start against optimum.
std::string ReportTable(const OptimiseReport& r);

}  // namespace tessavar::analysis
