// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

#include "python/binding/computed_design.h"

namespace tessavar::python {

// The design on texts: input_names(), default_texts(), the field models (max_nodes,
// default_nodes, parse_model), read_design_file, merritt, calculate, and the class
// ComputedDesign with its construction and its model (model_name, model_error). The other areas
// add their methods to that class, so this area comes first.
void AddDesign(pybind11::module_& m);

// The class ComputedDesign that AddDesign registered in `m`, for the areas that add methods.
pybind11::class_<ComputedDesign> DesignClass(const pybind11::module_& m);

}  // namespace tessavar::python
