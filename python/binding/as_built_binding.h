// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "python/binding/computed_design.h"

namespace tessavar::python {

namespace py = pybind11;

// The placement the package passes: per coil LOW, CENTER, HIGH either None (in its nominal
// place) or the number texts dx, dy, dz (m) and optionally rx, ry, rz (degrees), read by the
// options' one reader as tessavar-calc --place reads them (options::OptionError for a placement
// it refuses); None for a design with no coil placed.
using PlacementTexts = std::optional<std::vector<std::optional<std::vector<std::string>>>>;
analysis::CoilsAsBuilt PlacementOf(const PlacementTexts& texts);

// What tessavar-calc forces --json prints, with numpy arrays for the vectors:
// {"coils": {"LOW": {"force": (3,), "torque": (3,)}, ...}, "model": ..., "relative_error": ...}.
py::dict ForcesOf(ComputedDesign& d);

// What tessavar-calc tolerance --json prints, for the bounds (quantity name -> number text) and
// the options (tolerance, samples, seed, target_ball, confidence as texts and numbers, threads);
// the centre field and the gradient matrix as numpy arrays. ValueError for an option out of
// range; KeyboardInterrupt when Ctrl+C stops it (looked at between blocks of samples).
py::dict ToleranceOf(ComputedDesign& d, const py::dict& bounds, const py::dict& options);

}  // namespace tessavar::python
