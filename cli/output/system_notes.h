// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "analysis/system/system.h"
#include "analysis/system/target_field.h"

namespace tessavar::cli {

// What every output of a system tells of its inputs, which its figures depend on: the magnetic
// constant, and with --target-field the field asked, whether the circuits reach it exactly or
// only by least squares, and the currents set.

// The lines of text, each without its newline:
//   "Magnetic constant: window (mu0 = 1.25663704E-06 H/m)"
//   DriveLineText (cli/output/system_text.h), then "Circuit currents set: Z = 0.123 A, X = 0 A"
std::vector<std::string> SystemNoteLines(const analysis::System& system,
                                         const std::optional<analysis::TargetDrive>& drive);

// How the circuits were set for a field at the centre, the one --json form of every output of a
// system: the target, the field reached there (T) and whether it is reached exactly or by least
// squares; the currents are the report's.
nlohmann::ordered_json DriveJson(const analysis::TargetDrive& drive);

// The same members of a --json object whose report holds no currents: "mu0" (its name) and,
// with a drive, "target_field" (DriveJson) and "currents" (A, by circuit).
void AddSystemNotes(nlohmann::ordered_json& out, const analysis::System& system,
                    const std::optional<analysis::TargetDrive>& drive);

// SystemNoteLines on stderr, each after "tessavar-calc COMMAND: ", beside an output that is a
// table or a picture.
void PrintSystemNotes(const char* command, const std::vector<std::string>& lines);

}  // namespace tessavar::cli
