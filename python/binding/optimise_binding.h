// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

namespace tessavar::python {

// _core.optimise(texts, current, radial, height, options) -> (texts of the optimum, the report
// as tessavar-calc optimise --json prints it, as a JSON text). The options are checked by the
// package: objective, tolerance, vary, asymmetric, vary_height, shift_range, a2_range, b2_range,
// height_range (pairs of optional lengths), evaluations.
void AddOptimise(pybind11::module_& m);

}  // namespace tessavar::python
