// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/optimise_binding.h"

namespace tessavar::python {

void AddOptimise(pybind11::module_&) {}

}  // namespace tessavar::python
