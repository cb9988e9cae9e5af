// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/placement_options.h"

#include <cmath>
#include <set>

#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"

namespace tessavar::options {

namespace {

CoilIndex CoilNamed(const std::string& name, const std::string& place) {
  for (CoilIndex k : kCoils)
    if (name == CoilName(k))
      return k;
  throw OptionError("--place '" + place + "': no coil is called '" + name +
                    "' (the coils are LOW, CENTER, HIGH)");
}

}  // namespace

analysis::Placement ParseCoilPlacement(const std::vector<std::string>& parts,
                                       const std::string& given, const std::string& option) {
  if (parts.size() != 3 && parts.size() != 6)
    throw OptionError(given + " needs 3 shifts or 3 shifts and 3 angles, not " +
                      std::to_string(parts.size()) + " numbers");
  static constexpr const char* kNames[6] = {"dx", "dy", "dz", "rx", "ry", "rz"};
  long double v[6] = {0, 0, 0, 0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The reader gives finite numbers only; an angle of any size turns the coil well (its sine
    // and cosine are reduced exactly), a shift beyond the reach takes the coil out of the system.
    v[i] = ParseOptionNumber(parts[i], option);
    if (i < 3 && !(std::fabs(v[i]) <= kMaxCoordinate))
      throw OptionError(given + ": the shift " + kNames[i] + " '" + parts[i] +
                        "' lies beyond ±1E6 m");
  }
  return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

analysis::CoilsAsBuilt ParsePlacements(const std::vector<std::string>& places) {
  analysis::CoilsAsBuilt built;
  std::set<CoilIndex> seen;
  for (const std::string& place : places) {
    const std::size_t equals = place.find('=');
    if (equals == std::string::npos)
      throw OptionError("--place '" + place + "' is not of the form COIL=DX,DY,DZ[,RX,RY,RZ]");
    const CoilIndex k = CoilNamed(place.substr(0, equals), place);
    if (!seen.insert(k).second)
      throw OptionError(std::string("--place: the coil ") + CoilName(k) + " is placed twice");
    built[k].place = ParseCoilPlacement(SplitOptionValue(place.substr(equals + 1), ','),
                                        "--place '" + place + "'", "--place");
  }
  return built;
}

}  // namespace tessavar::options
