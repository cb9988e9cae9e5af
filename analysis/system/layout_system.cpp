// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/layout_system.h"

#include <cmath>
#include <cstddef>
#include <span>

#include "analysis/system/layouts.h"
#include "text/echo_text.h"

namespace tessavar::analysis {

namespace {

// Builds a system of square coils from a named layout, whose positions are in units of the side,
// by scaling one copy of it along each requested axis. The layout is looked up first, then sides
// and axes are paired and checked, then turns and current, so the first failure in that order is
// the one reported. Each set becomes a circuit of its own, and its coils refer to it by name.
std::string KnownLayouts() {
  std::string text;
  for (std::string_view name : LayoutNames())
    text += (text.empty() ? "" : ", ") + std::string(name);
  return text;
}

const CoilLayout& LayoutOrRefusal(std::string_view name) {
  if (const CoilLayout* layout = FindLayout(name))
    return *layout;
  const std::span<const std::string_view> names = LayoutNames();
  throw LayoutError("no layout is called " + Quoted(name) +
                    DidYouMean(name, names.data(), names.size()) + "; the layouts are " +
                    KnownLayouts());
}

// The axes of the sets, one a side, each at most once.
std::vector<char> AxesOf(const std::vector<long double>& sides,
                         const std::vector<std::string>& axes) {
  // Leaving out the axes means a single set along z, so two sides without axes are refused by the
  // count below.
  const std::vector<std::string> named = axes.empty() ? std::vector<std::string>{"z"} : axes;
  if (sides.size() != named.size()) {
    throw LayoutError(std::to_string(sides.size()) + (sides.size() == 1 ? " side" : " sides") +
                      " but " + std::to_string(named.size()) +
                      (named.size() == 1 ? " axis" : " axes") +
                      ": each set needs its side and its axis, paired in order");
  }
  std::vector<char> result;
  for (const std::string& axis : named) {
    // The whole string is compared, so an empty or longer name is refused and axis[0] below stands
    // for the full name.
    if (axis != "x" && axis != "y" && axis != "z")
      throw LayoutError("the axis " + Quoted(axis) + " is none of x, y, z");
    for (char earlier : result) {
      if (earlier == axis[0])
        throw LayoutError("the axis " + Quoted(axis) + " is given twice: one set an axis");
    }
    result.push_back(axis[0]);
  }
  // Runs once the axes are validated, so that result[i] exists for every side and can name the set
  // in the message.
  for (std::size_t i = 0; i < sides.size(); ++i) {
    if (!(std::isfinite(sides[i]) && sides[i] > 0)) {
      throw LayoutError("the side of the " + std::string(1, result[i]) +
                        " set must be a length above 0 m");
    }
  }
  return result;
}

// The system's point `along` its axis from the centre.
Vector3 AlongAxis(char axis, long double along) {
  if (axis == 'x')
    return {along, 0, 0};
  if (axis == 'y')
    return {0, along, 0};
  return {0, 0, along};
}

}  // namespace

CoilWinding CopperWinding(long double thickness, long double height, long double wire) {
  return {thickness, height, wire, kCopperResistivity, kCopperDensity};
}

System LayoutSystem(std::string_view name, const std::vector<long double>& sides,
                    const std::vector<std::string>& axes, long double turns, long double current,
                    const std::optional<CoilWinding>& winding, MagneticConstant mu0) {
  const CoilLayout& layout = LayoutOrRefusal(name);
  if (sides.empty())
    throw LayoutError("a layout needs a side");
  const std::vector<char> axisOf = AxesOf(sides, axes);
  if (!std::isfinite(turns) || turns == 0)
    throw LayoutError("the turns must be a number other than 0");
  if (!std::isfinite(current))
    throw LayoutError("the current must be a number");
  System system;
  system.mu0 = mu0;
  for (std::size_t set = 0; set < sides.size(); ++set) {
    // Shifts the letter from lower to upper case, 'x' to "X". The axes are distinct by now, so the
    // circuit names are too.
    const std::string circuit(1, static_cast<char>(axisOf[set] - 'a' + 'A'));
    system.circuits.push_back({circuit, current});
    for (std::size_t k = 0; k < layout.coils.size(); ++k) {
      const LayoutCoil& c = layout.coils[k];
      SystemCoil coil;
      coil.name = circuit + std::to_string(k + 1);
      coil.circuit = circuit;
      coil.a = sides[set];
      coil.b = sides[set];
      // The coils of a set share one current, so their ampere-turns ratio has to come from the
      // turns. Negative turns reverse the whole set alike.
      coil.turns = turns * c.ampereTurns;
      // Positions count in sides: a coil at -0.25 of a 2 m side sits 0.5 m from the centre on the
      // negative half of the axis.
      coil.centre = AlongAxis(axisOf[set], c.position * sides[set]);
      coil.pose.axis = axisOf[set];
      coil.winding = winding;
      // Finite arguments can still overflow in the products above. Two of the coordinates are
      // zero, so the sum is finite exactly when the one along the axis is.
      if (!std::isfinite(coil.turns) ||
          !std::isfinite(coil.centre.x + coil.centre.y + coil.centre.z))
        throw LayoutError("the turns or the side are too large for a coil of the layout");
      system.coils.push_back(coil);
    }
  }
  return system;
}

}  // namespace tessavar::analysis
