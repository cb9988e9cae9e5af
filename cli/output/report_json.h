// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The --json form of each report: one JSON object per report, as the subcommand prints it (the
// trailing newline included).
#pragma once

#include <string>

#include "analysis/coupling/forces_report.h"
#include "analysis/coupling/inductance_report.h"
#include "analysis/region/uniformity_report.h"
#include "analysis/study/optimise_report.h"
#include "analysis/study/system_optimise_report.h"
#include "analysis/study/tolerance_report.h"

namespace tessavar::cli {

// coils (force, torque per coil), model, relative_error; every number as computed.
std::string ForcesJson(const analysis::ForcesReport& r);
// tolerances, gradient; the model and its error estimate only when `withModel` (--model given:
// the default output keeps its fixed keys).
std::string UniformityJson(const analysis::UniformityReport& r, bool withModel);
// matrix, series, time_constant, energy, model.
std::string InductanceJson(const analysis::InductanceReport& r);
// tolerance, bounds, nominal, sensitivity, samples, seed, percentiles, budget, model.
std::string ToleranceJson(const analysis::ToleranceReport& r);
// optimise --system: the outcome, the figures before and after, the varied quantities.
std::string SystemOptimiseJson(const analysis::SystemOptimiseReport& r);
// Everything optimise found.
std::string OptimiseJson(const analysis::OptimiseReport& r);
// The design file of the optimum: a JSON object of every input field's text.
std::string DesignJson(const analysis::OptimiseReport& r);

}  // namespace tessavar::cli
