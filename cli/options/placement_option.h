// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "analysis/field/placement.h"

namespace CLI {
class App;
}

namespace tessavar::cli {

// --place COIL=DX,DY,DZ[,RX,RY,RZ], repeatable, one per coil (a design's LOW, CENTER, HIGH or a
// system's coil by its name, options::ParseSystemPlacements): the coil shifted by DX, DY, DZ (m)
// and turned about its own centre and the fixed axes, first about X by RX, then Y by RY, then Z
// by RZ (degrees).
void AddPlaceOption(CLI::App& command, std::vector<std::string>& places);

// The coils placed as the options say, the others as designed, read by options::ParsePlacements
// (which throws options::OptionError).
analysis::CoilsAsBuilt ParsePlacements(const std::vector<std::string>& places);

}  // namespace tessavar::cli
