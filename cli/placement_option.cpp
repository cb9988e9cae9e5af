// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/placement_option.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <set>

#include "cli/range_options.h"
#include "cli/usage_error.h"

namespace tessavar::cli {

namespace {

// Names are compared exactly, case included, so "low" is refused. `place` is the whole option
// text, passed only for the message.
CoilIndex CoilNamed(const std::string& name, const std::string& place) {
  for (CoilIndex k : kCoils)
    if (name == CoilName(k))
      return k;
  throw UsageError("--place '" + place + "': no coil is called '" + name +
                   "' (the coils are LOW, CENTER, HIGH)");
}

}  // namespace

// The option keeps a reference to `places`, which must outlive the parsing of the command line.
// The texts are stored as given; ParsePlacements checks them afterwards.
void AddPlaceOption(CLI::App& command, std::vector<std::string>& places) {
  command
      .add_option("--place", places,
                  "Place a coil out of its nominal place: shifted by DX,DY,DZ (m) and turned "
                  "about its own centre and the fixed axes by RX, then RY, then RZ (degrees); "
                  "one per coil, repeatable")
      ->type_name("COIL=DX,DY,DZ[,RX,RY,RZ]");
}

analysis::CoilsAsBuilt ParsePlacements(const std::vector<std::string>& places) {
  analysis::CoilsAsBuilt built;
  std::set<CoilIndex> seen;
  for (const std::string& place : places) {
    // The first equals sign ends the name, and everything after it is split as numbers.
    const std::size_t equals = place.find('=');
    if (equals == std::string::npos)
      throw UsageError("--place '" + place + "' is not of the form COIL=DX,DY,DZ[,RX,RY,RZ]");
    const CoilIndex k = CoilNamed(place.substr(0, equals), place);
    // insert reports false when the coil is already in the set, so a second placement is an error
    // and does not silently replace the first.
    if (!seen.insert(k).second)
      throw UsageError(std::string("--place: the coil ") + CoilName(k) + " is placed twice");
    const std::vector<std::string> parts = SplitOptionValue(place.substr(equals + 1), ',');
    if (parts.size() != 3 && parts.size() != 6)
      throw UsageError("--place '" + place + "' needs 3 shifts or 3 shifts and 3 angles, not " +
                       std::to_string(parts.size()) + " numbers");
    // The zeros stand for the angles when only shifts are given: "LOW=0,0,0.001" gives {0, 0,
    // 0.001, 0, 0, 0}, a shift of 1 mm without a turn.
    long double v[6] = {0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      v[i] = ParseOptionNumber(parts[i], "--place");
      // A value that parses can still be infinite or NaN, which is no position or angle.
      if (!std::isfinite(v[i]))
        throw UsageError("--place '" + place + "': '" + parts[i] + "' is not a finite number");
    }
    // Set only once every number has passed, shifts in metres first, then angles in degrees. Coils
    // not named keep their default entry.
    built[k].place = {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  return built;
}

}  // namespace tessavar::cli
