// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// What the tables of a system print beside their figures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/system/target_field.h"

namespace tessavar::cli {

// The width of a column of names (coils or circuits) in a table: the longest name, at least
// `least` characters.
int NameWidth(const std::vector<std::string>& names, int least);

// A figure to 7 digits, or "-" for none (the L/R of a circuit without coils).
std::string FigureText(long double value);

// "Currents set for the field (0, 0, 5E-05) T at the centre: reached exactly" (or "by least
// squares: the circuits reach (...) T"), one line, or nothing without a drive.
void PrintDriveLine(const std::optional<analysis::TargetDrive>& drive);

}  // namespace tessavar::cli
