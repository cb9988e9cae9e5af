// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The --json form of fit's reports: one object each, as the subcommand prints it (the trailing
// newline included). Every number in SI units but the turn angles of a coil, in degrees as --place
// gives them; each parameter states its unit.
#pragma once

#include <string>

#include "analysis/calibration/system_fit.h"

namespace tessavar::cli {

// converged, iterations, solver_message, model, mu0, parameters (label, owner, component, unit,
// nominal, value, uncertainty: null when undetermined), covariance (P x P rows), correlations
// (first, second, correlation), undetermined (labels), sigma (reduced_chi2, rescaled), sets
// (chi2, values, rms per set), chi2, values, degrees_of_freedom, region (tolerance, nominal,
// fitted: UniformRegionJson or null), and target_field (target, reached, exact, currents by
// circuit) with a target.
std::string FitJson(const analysis::FitReport& r);

// model, mu0, parameters (label, owner, component, unit, nominal, uncertainty or null),
// covariance, correlations, undetermined, values, degrees_of_freedom.
std::string PlanJson(const analysis::PlanReport& r);

}  // namespace tessavar::cli
