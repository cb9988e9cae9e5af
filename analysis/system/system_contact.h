// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "analysis/system/system.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {

// Two coils of a system whose windings share volume, by their indices in the system's order,
// first < second.
struct MeetingSystemCoils {
  std::size_t first, second;
};

// The first pair of coils (in the system's order, by the first coil, then the second) whose
// windings as placed share volume by more than the rounding of their coordinates: each the
// rectangular ring of its winding's thickness across every side around its mean turn, over its
// height, resized, turned and shifted as `built` says (SystemCoilLoops's rules). Windings that
// only touch, stacked face to face, do not meet; a coil without winding has no volume and
// meets no other. Throws std::invalid_argument for a bad `built` (not one per coil).
std::optional<MeetingSystemCoils> SystemCoilsThatMeet(const System& system,
                                                      const SystemAsBuilt& built = {});

// CoilsMeetMessage of the first pair that meets, by the coils' names, or nothing:
// "the coils Z1 and X2 meet: their windings as placed share volume".
std::optional<std::string> MeetingSystemCoilsRefusal(const System& system,
                                                     const SystemAsBuilt& built = {});

}  // namespace tessavar::analysis
