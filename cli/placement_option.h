// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "analysis/placement.h"

namespace CLI {
class App;
}

namespace tessavar::cli {

// --place COIL=DX,DY,DZ[,RX,RY,RZ], repeatable, one per coil: the coil shifted by DX, DY, DZ (m)
// and turned about its own centre and the fixed axes, first about X by RX, then Y by RY, then Z
// by RZ (degrees).
void AddPlaceOption(CLI::App& command, std::vector<std::string>& places);

// The coils placed as the options say, the others as designed. Throws UsageError for an unknown
// coil, a coil given twice, a count of numbers other than 3 or 6, or a number that is not a
// finite number.
analysis::CoilsAsBuilt ParsePlacements(const std::vector<std::string>& places);

}  // namespace tessavar::cli
