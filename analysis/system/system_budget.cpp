// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/system_budget.h"

#include <stdexcept>

#include "analysis/system/coil_budget.h"
#include "analysis/system/system_inductance.h"

namespace tessavar::analysis {

// The winding check, the wires and the inductances each cover the whole system; the loop then only
// joins their entries circuit by circuit.
SystemBudgetReport ReportSystemBudget(const System& system, const SystemAsBuilt& built) {
  // Checked first so that the message gives the budget's own reason; ReportSystemInductance
  // refuses the same systems with a different one.
  if (const std::optional<std::string> refusal = NoWindingRefusal(system, kBudgetNeedsWinding))
    throw std::invalid_argument(*refusal);
  const std::vector<CoilWire> wires = CircuitWires(system);
  const SystemInductanceReport inductance = ReportSystemInductance(system, built);
  SystemBudgetReport r;
  r.mu0 = system.mu0;
  r.model = inductance.model;
  // One index c reads the circuits, the wires and the inductances, so all three must keep the
  // system's order.
  for (std::size_t c = 0; c < system.circuits.size(); ++c) {
    CircuitBudget b;
    b.name = system.circuits[c].name;
    b.current = system.circuits[c].current;
    b.wireLength = wires[c].length;
    b.resistance = wires[c].resistance;
    // The current's sign stays in the voltage and drops out of the power: 2 ohm at -3 A gives -6 V
    // and 18 W.
    b.voltage = b.resistance * b.current;
    b.power = b.current * b.current * b.resistance;
    b.mass = wires[c].mass;
    b.inductance = inductance.circuits[c].self;
    b.timeConstant = inductance.circuits[c].timeConstant;
    r.circuits.push_back(b);
  }
  return r;
}

}  // namespace tessavar::analysis
