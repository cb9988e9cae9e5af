// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>

#include "cli/output/exit_status.h"

namespace tessavar::cli {

// A command line, a design file or an output path the program cannot use. what() is one line,
// shown with a hint to --help.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An output that cannot be written although the command line named it well: a full disk, a
// closed standard output or /dev/full, a failed rename. what() is one line naming the output and
// the reason; the program ends with ExitStatus::kIoFailure. (A path that cannot even be opened,
// a missing folder or one without write permission, is a UsageError.)
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A design the command cannot work on: a rule, a conversion error or a fault of the calculation
// (what() in the window's own words), or a design without field where one is needed. Shown
// alone, and the program ends with ExitStatus::kRefused.
class RefusedDesign : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessavar::cli
