// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

namespace tessavar::python {

// The field of a ComputedDesign on numpy arrays of points (field, gradient, deviation, coupling:
// point_arrays.h), and its loops for drawing. After AddDesign.
void AddField(pybind11::module_& m);

}  // namespace tessavar::python
