// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The --json form of each report: one JSON object per report, as the subcommand prints it (the
// trailing newline included).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "analysis/coupling/forces_report.h"
#include "analysis/coupling/inductance_report.h"
#include "analysis/region/uniformity_report.h"
#include "analysis/study/optimise_report.h"
#include "analysis/study/system_optimise_report.h"
#include "analysis/study/tolerance_report.h"
#include "analysis/system/system.h"
#include "analysis/system/system_budget.h"
#include "analysis/system/system_forces.h"
#include "analysis/system/system_inductance.h"
#include "analysis/system/target_field.h"

namespace tessavar::cli {

// coils (force, torque per coil), model, relative_error; every number as computed.
std::string ForcesJson(const analysis::ForcesReport& r);
// tolerances, gradient; the model and its error estimate only when `withModel` (--model given:
// the default output keeps its fixed keys).
std::string UniformityJson(const analysis::UniformityReport& r, bool withModel);
// One region of UniformityJson's "tolerances": tolerance, ball_radius, cube_half_side, axis
// (+z, -z, +x, -x, +y, -y), accuracy; lengths in m, null where never exceeded.
nlohmann::ordered_json UniformRegionJson(const analysis::UniformRegion& region);
// UniformityJson of a system, with what its figures depend on after its keys (AddSystemNotes).
std::string SystemUniformityJson(const analysis::UniformityReport& r, bool withModel,
                                 const analysis::System& system,
                                 const std::optional<analysis::TargetDrive>& drive);
// matrix, series, time_constant, energy, model.
std::string InductanceJson(const analysis::InductanceReport& r);
// tolerance, bounds, nominal, sensitivity, samples, seed, percentiles, budget, model.
std::string ToleranceJson(const analysis::ToleranceReport& r);
// A system's: coils (force, torque, circuit, current per coil by name), model, mu0,
// relative_error, and target_field when the currents were set for a field.
std::string SystemForcesJson(const analysis::SystemForcesReport& r,
                             const std::optional<analysis::TargetDrive>& drive);
// A system's: coils (names), matrix, circuits (self, mutual, resistance, time_constant per
// circuit by name), model, mu0.
std::string SystemInductanceJson(const analysis::SystemInductanceReport& r);
// circuits (current, wire_length, resistance, voltage, power, mass, inductance, time_constant
// per circuit by name), model, mu0, and target_field when the currents were set for a field.
std::string SystemBudgetJson(const analysis::SystemBudgetReport& r,
                             const std::optional<analysis::TargetDrive>& drive);
// optimise --system: the outcome, the figures before and after, the varied quantities.
std::string SystemOptimiseJson(const analysis::SystemOptimiseReport& r);
// Everything optimise found.
std::string OptimiseJson(const analysis::OptimiseReport& r);
// The design file of the optimum: a JSON object of every input field's text.
std::string DesignJson(const analysis::OptimiseReport& r);

}  // namespace tessavar::cli
