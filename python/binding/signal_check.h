// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <type_traits>
#include <utility>

#include "analysis/field/stop_request.h"

namespace tessavar::python {

// How often the calling thread looks for a signal while a computation runs without the GIL:
// Ctrl+C is answered within about this much and one evaluation of the field.
inline constexpr std::chrono::milliseconds kSignalInterval{50};

// Runs work(stop) on a thread of its own, with the GIL released, and returns what it returns
// (or throws what it throws). Python handles signals only on its main thread, and a parallel
// loop may leave the calling thread idle for as long as its slowest task: so the calling thread
// computes nothing and only waits, waking every kSignalInterval to let Python see a signal
// (PyErr_CheckSignals). Once a handler raises (Ctrl+C's KeyboardInterrupt, a notebook kernel's
// interrupt), `stop` asks the work to end, the work is waited for, its result is dropped and
// the Python exception is raised. `work` must not touch Python objects. Called with the GIL
// held.
template <class Work>
std::invoke_result_t<Work&, const analysis::StopRequest&> Interruptibly(Work work) {
  using Result = std::invoke_result_t<Work&, const analysis::StopRequest&>;
  std::atomic<bool> stopping = false;
  const analysis::StopRequest stop = [&stopping] {
    return stopping.load(std::memory_order_relaxed);
  };
  std::packaged_task<Result()> task([&] { return work(stop); });
  std::future<Result> done = task.get_future();
  bool interrupted = false;
  {
    pybind11::gil_scoped_release release;
    std::thread worker(std::move(task));
    while (done.wait_for(kSignalInterval) != std::future_status::ready) {
      if (interrupted)
        continue;
      pybind11::gil_scoped_acquire acquire;
      if (PyErr_CheckSignals() != 0) {
        interrupted = true;
        stopping.store(true, std::memory_order_relaxed);
      }
    }
    worker.join();
  }
  if (interrupted)
    throw pybind11::error_already_set();  // the exception the signal handler raised
  return done.get();
}

}  // namespace tessavar::python
