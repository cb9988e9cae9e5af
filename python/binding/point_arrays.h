// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <optional>

#include "analysis/field/coil_contact.h"
#include "analysis/field/field_source.h"
#include "analysis/field/placed_source.h"
#include "analysis/system/system_source.h"

namespace tessavar::python {

namespace py = pybind11;

// How the field functions of the package take points and give values: `points` any array-like
// of shape (..., 3) in m (float64 and longdouble arrays read as they are, C-contiguous float64
// without a copy), the values in float64 or, with `longdouble`, the 80-bit values unrounded.
// Each call checks the shape and that every coordinate is finite before computing (ValueError).
// A call that ends within a moment (a tenth of a millisecond) stays on the calling thread; a
// longer one goes on on all cores or at most `threads` of them with the GIL released, and
// Ctrl+C stops it within about 50 ms (KeyboardInterrupt). With `filaments`, a point on one of them
// is refused (RefusedDesignError, or RefusedSystemError `ofSystem`), as the field there is
// singular.
struct ArrayOptions {
  bool longdouble = false;
  std::optional<int> threads;
  const analysis::FilamentGeometry* filaments = nullptr;
  bool ofSystem = false;
};

// B in T, the shape of the points.
py::array FieldOnPoints(const analysis::FieldSource& source, py::handle points,
                        const ArrayOptions& options);

// |B - B0| / |B0|, the shape of the points without its last axis.
py::array DeviationOnPoints(const analysis::FieldSource& source, const Vector3& centre,
                            py::handle points, const ArrayOptions& options);

// dB_i / dx_j in T/m, shape (..., 3, 3): [..., i, j], i the component, j the coordinate.
py::array GradientOnPoints(const analysis::PlacedSource& source, py::handle points,
                           const ArrayOptions& options);

// The same of a system's coils, as built.
py::array GradientOnPoints(const analysis::SystemSource& source, py::handle points,
                           const ArrayOptions& options);

// The field of each circuit's coils per ampere in it, shape (circuits, ...points, 3), in the
// system's order of circuits.
py::array CircuitCouplingOnPoints(const analysis::SystemSource& source, py::handle points,
                                  const ArrayOptions& options);

// The field of each coil per ampere, shape (3, ...points, 3), LOW, CENTER, HIGH.
py::array CouplingOnPoints(const std::array<const analysis::FieldSource*, 3>& coils,
                           py::handle points, const ArrayOptions& options);

}  // namespace tessavar::python
