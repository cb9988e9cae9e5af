// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/coupling/inductance_report.h"
#include "analysis/system/system.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {

// Why a system's budget cannot be drawn up, for NoWindingRefusal.
inline constexpr std::string_view kBudgetNeedsWinding =
    "its wire's length, resistance and mass need one";

// What one circuit costs at its current, as the window reckons its three coils.
struct CircuitBudget {
  std::string name;
  long double current = 0;       // A
  long double wireLength = 0;    // m
  long double resistance = 0;    // ohm
  long double voltage = 0;       // R I, V
  long double power = 0;         // I^2 R, W
  long double mass = 0;          // kg
  long double inductance = 0;    // H, its self-inductance
  long double timeConstant = 0;  // L / R, s (NaN for a circuit without coils)
};

// Everything budget reports: per circuit, in the system's order.
struct SystemBudgetReport {
  std::vector<CircuitBudget> circuits;
  const char* model = kInductanceModel;  // what the inductances rest on
  MagneticConstant mu0 = MagneticConstant::kWindow;
};

// The budget of a system's circuits at their currents, its coils as built (for the
// inductances). Throws std::invalid_argument (NoWindingRefusal's message, kBudgetNeedsWinding)
// when a coil has no winding.
SystemBudgetReport ReportSystemBudget(const System& system, const SystemAsBuilt& built = {});

}  // namespace tessavar::analysis
