// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "analysis/stop_request.h"

namespace tessavar::python {

// How often a long computation without the GIL takes it back to let Python see a signal
// (PyErr_CheckSignals): Ctrl+C is answered within about this much, at a negligible cost.
inline constexpr std::chrono::milliseconds kSignalInterval{50};

// Ctrl+C for a library computation that polls a stop request (analysis/stop_request.h) on any of
// its threads: the thread that made the watch, which works in the computation's parallel loops
// too, takes the GIL back every kSignalInterval to let Python see a signal; every other thread
// only reads the flag. Made with the GIL held, used while it is released; after the computation,
// with the GIL held again, Interrupted() tells whether the KeyboardInterrupt is pending.
class SignalWatch {
 public:
  SignalWatch() = default;
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  analysis::StopRequest Request() {
    return [this] { return Poll(); };
  }
  bool Interrupted() const { return interrupted_.load(std::memory_order_relaxed); }

 private:
  bool Poll() {
    if (!Interrupted() && std::this_thread::get_id() == caller_ &&
        std::chrono::steady_clock::now() >= nextCheck_) {
      pybind11::gil_scoped_acquire acquire;
      if (PyErr_CheckSignals() != 0)
        interrupted_.store(true, std::memory_order_relaxed);
      nextCheck_ = std::chrono::steady_clock::now() + kSignalInterval;
    }
    return Interrupted();
  }

  const std::thread::id caller_ = std::this_thread::get_id();
  std::chrono::steady_clock::time_point nextCheck_ =
      std::chrono::steady_clock::now() + kSignalInterval;
  std::atomic<bool> interrupted_ = false;
};

}  // namespace tessavar::python
