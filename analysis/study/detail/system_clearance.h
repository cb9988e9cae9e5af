// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

#include "analysis/system/system.h"

namespace tessavar::analysis::detail {

// Which two coils of a system meet, as a message naming them, or nothing when every coil is
// clear of every other. Each winding is its four sides, each a bar of the winding's thickness
// across and height along the normal around the mean turn, and two windings meet where a bar of
// one overlaps or touches a bar of the other: a coil of another axis passing through a coil's
// opening is clear of it. A thin turn has no volume and meets nothing. A stand-in for the
// system's own contact check.
std::optional<std::string> SystemCoilsMeet(const System& system);

}  // namespace tessavar::analysis::detail
