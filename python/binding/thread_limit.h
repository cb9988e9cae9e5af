// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

#include <oneapi/tbb/info.h>

#include <algorithm>
#include <optional>
#include <string>

namespace tessavar::python {

// The most cores a call computes on, from a `threads` argument the package has checked to be
// None or an int: nothing for all of them; ValueError below 1. A number above the CPUs this
// process may run on (its affinity mask, as taskset sets it) means all of them: more threads
// than CPUs would only wait on each other, and oneTBB warns on stderr when asked for them.
inline std::optional<int> ThreadLimit(pybind11::handle threads) {
  if (threads.is_none())
    return std::nullopt;
  int overflow = 0;
  const long long requested = PyLong_AsLongLongAndOverflow(threads.ptr(), &overflow);
  if (requested == -1 && PyErr_Occurred())
    throw pybind11::error_already_set();
  if (overflow < 0 || (overflow == 0 && requested < 1))
    throw pybind11::value_error("threads must be at least 1, not " +
                                std::string(pybind11::str(threads)));
  const int cpus = tbb::info::default_concurrency();
  return overflow > 0 ? cpus : static_cast<int>(std::min<long long>(requested, cpus));
}

}  // namespace tessavar::python
