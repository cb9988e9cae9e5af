// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

namespace tessavar::python {

// A system's coupling: the inductances of its coils and circuits, the forces between its coils
// and the budget of its circuits, as methods of ComputedSystem. After AddSystem.
void AddSystemCoupling(pybind11::module_& m);

}  // namespace tessavar::python
