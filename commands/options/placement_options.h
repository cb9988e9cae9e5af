// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "analysis/field/placement.h"
#include "analysis/system/system.h"
#include "analysis/system/system_source.h"

namespace tessavar::options {

// One coil's placement from the texts of dx, dy, dz (m) and optionally rx, ry, rz (degrees):
// 3 or 6 numbers, each shift within ±kMaxCoordinate (option_numbers.h). `given` names the placement
// in a refusal ("--place 'HIGH=1,2'", "the placement of HIGH"), `option` a text that is no number.
analysis::Placement ParseCoilPlacement(const std::vector<std::string>& parts,
                                       const std::string& given, const std::string& option);

// The coils as the command line places them, COIL=DX,DY,DZ[,RX,RY,RZ] each (nominal where none
// is named). Refused: an unknown coil, a coil given twice, a placement ParseCoilPlacement
// refuses.
analysis::CoilsAsBuilt ParsePlacements(const std::vector<std::string>& places);

// A system's coils as the command line places them, NAME=DX,DY,DZ[,RX,RY,RZ] each by the coil's
// name in the system, by the rules of ParsePlacements: one CoilAsBuilt per coil (the unnamed
// ones as described), or none when nothing is placed. Refused as there, an unknown name with
// the nearest name or the system's names.
analysis::SystemAsBuilt ParseSystemPlacements(const std::vector<std::string>& places,
                                              const analysis::System& system);

}  // namespace tessavar::options
