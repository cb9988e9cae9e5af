// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

namespace tessavar::python {

// A system's studies: its tolerance study over its coils and the optimisation of its circuits'
// symmetric pairs, as methods of ComputedSystem. After AddSystem.
void AddSystemStudy(pybind11::module_& m);

}  // namespace tessavar::python
