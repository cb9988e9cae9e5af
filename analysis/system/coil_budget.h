// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/system/system.h"

namespace tessavar::analysis {

// The wire of one coil of a system, by the window's rules for its coils: |turns| mean turns of
// perimeter 2 (a + b) in series, of round wire of section kPi D^2 / 4 (the window's decimal pi).
struct CoilWire {
  long double length = 0;      // m
  long double resistance = 0;  // resistivity * length / section, ohm
  long double mass = 0;        // density * length * section, kg
};

// The wire of a coil with a winding; std::invalid_argument (NoWindingMessage) for one without.
CoilWire WireOf(const SystemCoil& coil);

// The wire of each circuit: the sums over its coils, in the system's order of circuits (a
// circuit without coils has none). std::invalid_argument when a coil has no winding.
std::vector<CoilWire> CircuitWires(const System& system);

// The first coil (in the system's order) without winding, or nothing.
std::optional<std::size_t> FirstCoilWithoutWinding(const System& system);

// "the coil 'X1' has no winding: " + why.
std::string NoWindingMessage(std::string_view coil, std::string_view why);

// NoWindingMessage of the first coil without winding, or nothing when every coil has one.
std::optional<std::string> NoWindingRefusal(const System& system, std::string_view why);

}  // namespace tessavar::analysis
