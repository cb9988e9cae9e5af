// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

namespace tessavar::python {

// The uniform region of a ComputedDesign (uniform_region, as tessavar-calc region --json) and
// its deviation sampled on a plane (deviation_map, as an image). After AddDesign.
void AddRegion(pybind11::module_& m);

}  // namespace tessavar::python
