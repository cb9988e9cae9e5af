// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/field/placement.h"

namespace tessavar::python {

// The placement the package passes: per coil LOW, CENTER, HIGH either None (in its nominal
// place) or the number texts dx, dy, dz (m) and optionally rx, ry, rz (degrees), read by the
// options' one reader as tessavar-calc --place reads them (options::OptionError for a placement
// it refuses); None for a design with no coil placed.
using PlacementTexts = std::optional<std::vector<std::optional<std::vector<std::string>>>>;
analysis::CoilsAsBuilt PlacementOf(const PlacementTexts& texts);

// check_placement(placement): the placement read as ComputedDesign reads it, so that placed()
// refuses what the analyses would.
void AddPlacement(pybind11::module_& m);

}  // namespace tessavar::python
