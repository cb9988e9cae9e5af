// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>

namespace tessavar::python {

// How often a long computation without the GIL takes it back to let Python see a signal
// (PyErr_CheckSignals): Ctrl+C is answered within about this much, at a negligible cost.
inline constexpr std::chrono::milliseconds kSignalInterval{50};

}  // namespace tessavar::python
