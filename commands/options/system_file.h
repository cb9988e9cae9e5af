// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "analysis/system/system.h"

namespace tessavar::options {

// A system file is a few hundred bytes a coil.
inline constexpr std::size_t kMaxSystemFileBytes = 1 << 22;
inline constexpr std::size_t kMaxSystemCoils = 1000;
// Far beyond any coil that can be built, and far enough within the 80-bit range that no sum of
// fields, squares or products of the analyses overflows.
inline constexpr long double kMaxSystemTurns = 1E12L;
inline constexpr long double kMaxSystemCurrent = 1E12L;

// A system file that cannot be read or describes no system; what() is one line naming the file
// and, where it is one coil's or circuit's fault, that coil or circuit and the key.
class SystemFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system of a system file:
//   {"mu0": "window",
//    "circuits": {"Z": {"current": 1.5}},
//    "coils": [{"name": "Z1", "circuit": "Z", "side": [1.0, 1.0], "turns": 26,
//               "centre": [0, 0, -0.5055], "axis": "z",
//               "winding": {"thickness": 0.01, "height": 0.01, "wire": 0.001,
//                           "resistivity": 1.72e-8, "density": 8890}}]}
// Numbers are read to the full 80 bits. Every key is checked, every name is unique, every coil's
// circuit exists; the size and nesting are bounded before the JSON reader sees the bytes.
// `path` names the file in messages ("-" for the standard input).
analysis::System ParseSystemText(std::string_view text, const std::string& path);
analysis::System ReadSystemFile(const std::string& path);

// The problem of a system built in memory, by the rules the file is read with, or nothing:
// "coil 'Z1': 'side' must be two lengths above 0 m".
std::optional<std::string> SystemProblem(const analysis::System& system);

// The system file of a system: every number in its round-trip text, so that reading it back
// gives the same system bit for bit; two-space indentation, one coil a line group.
std::string SystemFileText(const analysis::System& system);

}  // namespace tessavar::options
