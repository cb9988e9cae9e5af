// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/placement_binding.h"

#include <pybind11/stl.h>

#include "calc/coil_system.h"
#include "commands/options/placement_options.h"

namespace tessavar::python {

namespace py = pybind11;

// Reads the placement texts of the three coils into the form the analyses take, refusing a list
// that does not have three entries. A coil given as None keeps the default place of a fresh
// CoilsAsBuilt.
analysis::CoilsAsBuilt PlacementOf(const PlacementTexts& texts) {
  if (!texts)
    return {};
  if (texts->size() != 3)
    throw py::value_error("a placement names the coils LOW, CENTER, HIGH");
  analysis::CoilsAsBuilt built;
  for (CoilIndex k : kCoils) {
    const auto& coil = (*texts)[CoilSlot(k)];
    if (!coil)
      continue;
    const std::string given = std::string("the placement of ") + CoilName(k);
    built[k].place = options::ParseCoilPlacement(*coil, given, given);
  }
  return built;
}

void AddPlacement(py::module_& m) {
  // The placement read is dropped, as the call serves for the errors PlacementOf raises.
  m.def(
      "check_placement", [](const PlacementTexts& placement) { PlacementOf(placement); },
      py::arg("placement"));
}

}  // namespace tessavar::python
