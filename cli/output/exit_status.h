// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace tessavar::cli {

// How a run of tessavar-calc ends; the process exits with the value. The manual pages and the
// README state the same table.
enum class ExitStatus : int {
  kDone = 0,         // the output is complete
  kRefused = 1,      // the design is refused: a rule, a text that does not convert, a fault of the
                     // calculation, or no field at the centre where the command needs one; coils
                     // that meet, or a filament through a point the field is asked at; a fit
                     // that did not converge
  kUsage = 2,        // a bad option, value, name, range or design file
  kIoFailure = 3,    // an output that cannot be written (a full disk, a closed stdout)
  kOutOfMemory = 4,  // the run needed more memory (or threads) than the system gave it
  kInternalFault = 5,  // a fault of the program itself, never of the input
  kInterrupted =
      130  // stopped by a signal (SIGINT, SIGTERM, SIGHUP) before the output was complete
};

inline int ExitCode(ExitStatus status) {
  return static_cast<int>(status);
}

}  // namespace tessavar::cli
