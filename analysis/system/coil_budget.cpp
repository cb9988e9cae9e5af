// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/coil_budget.h"

#include <cmath>
#include <stdexcept>

#include "calc/coil_system.h"
#include "text/echo_text.h"

namespace tessavar::analysis {

// Works out the length, resistance and mass of the wire in a coil and sums them per circuit; the
// coils of a circuit are in series, so their resistances simply add. A coil without a winding
// makes these figures throw, while the refusal functions let a caller look for such a coil first
// and get the same wording without an exception.
CoilWire WireOf(const SystemCoil& coil) {
  if (!coil.winding)
    throw std::invalid_argument(NoWindingMessage(coil.name, "its wire is not known"));
  const CoilWinding& w = *coil.winding;
  CoilWire wire;
  // The sign of the turns only gives the winding sense, so the length takes their magnitude: -10
  // turns of 0.5 m by 0.5 m need 10 * 2 * 1 = 20 m.
  wire.length = std::fabs(coil.turns) * 2 * (coil.a + coil.b);
  const long double section = kPi * w.wire * w.wire / 4;
  wire.resistance = w.resistivity * wire.length / section;
  wire.mass = w.density * wire.length * section;
  return wire;
}

std::vector<CoilWire> CircuitWires(const System& system) {
  std::vector<CoilWire> out(system.circuits.size());
  for (const SystemCoil& coil : system.coils) {
    const CoilWire wire = WireOf(coil);
    CoilWire& sum = out[*system.CircuitIndex(coil.circuit)];
    sum.length += wire.length;
    sum.resistance += wire.resistance;
    sum.mass += wire.mass;
  }
  return out;
}

std::optional<std::size_t> FirstCoilWithoutWinding(const System& system) {
  for (std::size_t k = 0; k < system.coils.size(); ++k)
    if (!system.coils[k].winding)
      return k;
  return std::nullopt;
}

std::string NoWindingMessage(std::string_view coil, std::string_view why) {
  return "the coil " + Quoted(coil) + " has no winding: " + std::string(why);
}

std::optional<std::string> NoWindingRefusal(const System& system, std::string_view why) {
  if (const std::optional<std::size_t> k = FirstCoilWithoutWinding(system))
    return NoWindingMessage(system.coils[*k].name, why);
  return std::nullopt;
}

}  // namespace tessavar::analysis
