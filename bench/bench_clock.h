// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>

namespace tessavar::bench {

using Clock = std::chrono::steady_clock;

// The wall time since `start`, s.
inline double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace tessavar::bench
