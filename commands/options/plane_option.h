// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "analysis/region/plane_map.h"

namespace tessavar::options {

// The plane of a deviation map by its name: "xz", "yz" or "xy".
analysis::Plane PlaneOption(const std::string& name, const std::string& option);

}  // namespace tessavar::options
