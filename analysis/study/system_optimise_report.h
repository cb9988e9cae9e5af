// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "analysis/study/system_optimise.h"

namespace tessavar::analysis {

// The figures of a system compared before and after: its region at the tolerance and its field
// at the centre.
struct SystemFigures {
  long double ballRadius = 0;    // m
  long double cubeHalfSide = 0;  // m
  long double B0 = 0;            // |B(0)|, T
};

struct SystemOptimiseReport {
  SystemOptimiseResult result;
  std::string objective;  // "ball", "cube"
  long double tolerance = 0;
  std::string model;
  std::string mu0;  // the name of the system's magnetic constant
  SystemFigures start, optimum;
};

// OptimiseSystem with the figures of the start and the optimum.
SystemOptimiseReport OptimiseSystemReport(const System& start,
                                          const SystemOptimiseRequest& request);

// The report as a table for people: the figures before and after, then each varied quantity.
std::string SystemOptimiseTable(const SystemOptimiseReport& r);

}  // namespace tessavar::analysis
