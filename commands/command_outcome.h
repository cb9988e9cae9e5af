// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace tessavar {

// How a command on texts ended; the window acts on it directly:
// - kConversionError: a text did not convert; the error box shows the message and nothing on
//   the window has changed;
// - kInvalidInput: a rule of the model failed; its message goes to the status line;
// - kArithmeticFault: the arithmetic faulted; what was computed before is written, then the
//   error box shows the fault.
enum class CommandOutcome { kComputed, kConversionError, kInvalidInput, kArithmeticFault };

}  // namespace tessavar
