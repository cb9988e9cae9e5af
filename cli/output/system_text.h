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
// `least` characters. A name is UTF-8 (a system's names are printable text) and counts one a
// character, as a terminal shows it, not one a byte: "Ось-X" is 5 wide.
int NameWidth(const std::vector<std::string>& names, int least);

// `text` and spaces after it (Padded) or before it (RightAligned) to `width` characters, as
// printf's %-*s and %*s would pad ASCII.
std::string Padded(const std::string& text, int width);
std::string RightAligned(const std::string& text, int width);

// A length of a uniform region for people: 6 significant digits; "none" where nothing was
// exceeded within the search's reach (an infinite length).
std::string RegionLengthText(long double metres);

// A figure to 7 digits, or "-" for none (the L/R of a circuit without coils).
std::string FigureText(long double value);

// How --target-field set the currents, the one text of every output of a system: "Currents set
// for the field (0, 0, 5e-05) T at the centre: reached", or "... at the centre by least squares:
// the circuits reach (...) T"; figures to 7 digits with "." in any locale.
std::string DriveLineText(const analysis::TargetDrive& drive);

// DriveLineText on a line of stdout, or nothing without a drive.
void PrintDriveLine(const std::optional<analysis::TargetDrive>& drive);

}  // namespace tessavar::cli
