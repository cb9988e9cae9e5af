// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

namespace tessavar::python {

// The calibration of a system from its measured field: the fit of its free parameters to the
// measurement sets and the plan of a campaign, as methods of ComputedSystem. After AddSystem.
void AddSystemFit(pybind11::module_& m);

}  // namespace tessavar::python
