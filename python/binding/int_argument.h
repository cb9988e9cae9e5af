// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

#include <climits>
#include <string>

namespace tessavar::python {

// An int argument for an analysis that takes a C int, from a Python int the package has checked:
// one beyond that range is beyond every range of such an argument, and is refused as such,
// naming it (ValueError); the analysis checks its own range on the rest.
inline int IntArgument(pybind11::handle value, const char* name) {
  int overflow = 0;
  const long long v = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
  if (v == -1 && PyErr_Occurred())
    throw pybind11::error_already_set();
  if (overflow != 0 || v < INT_MIN || v > INT_MAX)
    throw pybind11::value_error(std::string(name) + " " + std::string(pybind11::str(value)) +
                                " is out of range");
  return static_cast<int>(v);
}

}  // namespace tessavar::python
