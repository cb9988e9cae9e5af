// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysis/optimise.h"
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

// FIELD=TEXT lines, one per input field in reading order, for stdout.
std::string TextLines(const OptimiseReport& r);
// The people's report for stderr: the method and what it converged to, each quantity with its
// bounds and its distance from them, and the table start against optimum.
std::string ReportTable(const OptimiseReport& r);
// All of it as one JSON object.
std::string ReportJson(const OptimiseReport& r);
// The design file of the optimum: a JSON object of every input field's text.
std::string DesignJson(const OptimiseReport& r);

}  // namespace tessavar::analysis
