// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

namespace tessavar::python {

// The coupling of a ComputedDesign's coils: inductance() and forces(), what tessavar-calc
// inductance --json and forces --json print (report_conversion.h). Both refuse coils whose
// windings as placed share volume. After AddDesign.
void AddCoupling(pybind11::module_& m);

}  // namespace tessavar::python
