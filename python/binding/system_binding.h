// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

#include "python/binding/computed_system.h"

namespace tessavar::python {

// Systems of any number of coils: their file texts (parse_system, read_system_file, with
// currents, check_system_placement, the magnetic constants), a computed design's system
// (ComputedDesign.system), and the class ComputedSystem with its field functions and its
// uniform region. Comes after AddDesign, whose class it extends.
void AddSystem(pybind11::module_& m);

// The class ComputedSystem that AddSystem registered in `m`, for the areas that add methods.
pybind11::class_<ComputedSystem> SystemClass(const pybind11::module_& m);

// A system as the package holds it: (its file text, its description: {"mu0": name,
// "circuits": [(name, current)], "coils": [{...}]}, numbers as floats).
pybind11::tuple SystemTextAndDescription(const analysis::System& system);

}  // namespace tessavar::python
