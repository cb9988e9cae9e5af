// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/options/placement_option.h"

#include <CLI/CLI.hpp>

#include "cli/options/usage_error.h"
#include "commands/options/placement_options.h"

namespace tessavar::cli {

// The parser collects the texts in `places`, which must outlive the parse; their form is not
// checked here.
void AddPlaceOption(CLI::App& command, std::vector<std::string>& places) {
  command
      .add_option("--place", places,
                  "Place a coil (LOW, CENTER, HIGH, or a system's coil by its name) out of its "
                  "nominal place: shifted by DX,DY,DZ (m) and turned about its own centre and "
                  "the fixed axes by RX, then RY, then RZ (degrees); one per coil, repeatable")
      ->type_name("COIL=DX,DY,DZ[,RX,RY,RZ]");
}

// The qualifier matters: without `options::` this function would call itself. An OptionError
// passes through uncaught.
analysis::CoilsAsBuilt ParsePlacements(const std::vector<std::string>& places) {
  return options::ParsePlacements(places);
}

}  // namespace tessavar::cli
