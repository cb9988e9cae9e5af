// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// fit's reports as tables for people, on stdout.
#pragma once

#include <string>
#include <vector>

#include "analysis/calibration/system_fit.h"

namespace tessavar::cli {

// How the solver ended, the parameters (label, value, uncertainty or "undetermined", unit),
// whether the stated sigma was kept or rescaled, the correlations above 0.9, each set's chi^2,
// values and residual RMS (the sets named by their points files), the totals, the uniform
// region as described and as fitted, and the currents for a target field.
void PrintFitReport(const analysis::FitReport& r, const std::vector<std::string>& pointsFiles);

// The uncertainty each parameter would get, which the points cannot determine, and the
// correlations above 0.9.
void PrintPlanReport(const analysis::PlanReport& r);

}  // namespace tessavar::cli
