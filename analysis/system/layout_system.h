// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/system/system.h"

namespace tessavar::analysis {

// What a layout's system cannot be built of: an unknown name, a side that is no length, an
// axis that is none or comes twice, sides and axes that do not pair, turns or a current that
// are no number. what() is one line in the words of both front ends.
class LayoutError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The copper of a layout's windings: resistivity in ohm m, density in kg/m^3.
inline constexpr long double kCopperResistivity = 1.72E-8L;
inline constexpr long double kCopperDensity = 8890;

// A winding of copper wire of diameter `wire` over `thickness` x `height`, m.
CoilWinding CopperWinding(long double thickness, long double height, long double wire);

// The system of the layout `name` (analysis/system/layouts.h): one set of its coils per axis,
// sides[i] along axes[i] ("z", "x" or "y"; no axes: one set along "z"), each scaled to its side,
// centred on the origin. Each set is a circuit named by its axis in upper case ("Z") carrying
// `current`, its coils named by the circuit and their order along the axis from - to + ("Z1",
// "Z2", ...). The coils with the fewest ampere-turns have `turns`, the others `turns` times
// their ratio (not rounded: turns need not be whole). Every coil gets `winding`, if any (the
// rules of a system file then decide whether the wire fits). Throws LayoutError.
System LayoutSystem(std::string_view name, const std::vector<long double>& sides,
                    const std::vector<std::string>& axes, long double turns = 1,
                    long double current = 1,
                    const std::optional<CoilWinding>& winding = std::nullopt,
                    MagneticConstant mu0 = MagneticConstant::kWindow);

}  // namespace tessavar::analysis
