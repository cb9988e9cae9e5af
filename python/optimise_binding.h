// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

namespace tessavar::python {

// optimise(texts, current, radial, height, options) -> (texts of the optimum, report dict).
void AddOptimise(pybind11::module_& m);

}  // namespace tessavar::python
