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
//   "Target field at the centre (0, 0, 1E-05) T: reached exactly"
//   "Target field at the centre (0, 1E-05, 0) T: out of the circuits' reach; the least-squares
//    currents give (0, 0, 0) T"
//   "Circuit currents set: Z = 0.123 A, X = 0 A"
std::vector<std::string> SystemNoteLines(const analysis::System& system,
                                         const std::optional<analysis::TargetDrive>& drive);

// The same members of a --json object: "mu0" (its name) and, with a drive, "target_field":
// {"target", "reached" (T), "exact", "solution" ("exact" or "least squares"), "currents" (A, by
// circuit)}.
void AddSystemNotes(nlohmann::ordered_json& out, const analysis::System& system,
                    const std::optional<analysis::TargetDrive>& drive);

// SystemNoteLines on stderr, each after "tessavar-calc COMMAND: ", beside an output that is a
// table or a picture.
void PrintSystemNotes(const char* command, const std::vector<std::string>& lines);

}  // namespace tessavar::cli
