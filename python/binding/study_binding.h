// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

namespace tessavar::python {

// The tolerance study of a ComputedDesign: tolerance(bounds, options), what tessavar-calc
// tolerance --json prints, for the bounds (quantity name -> number text) and the options
// (tolerance, samples, seed, target_ball, confidence as texts and numbers, threads); the centre
// field and the gradient matrix as numpy arrays. ValueError for an option out of range;
// KeyboardInterrupt when Ctrl+C stops it (looked at between blocks of samples). After AddDesign;
// the optimisation of the outer coils is optimise_binding.h.
void AddStudy(pybind11::module_& m);

}  // namespace tessavar::python
