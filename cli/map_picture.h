// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "analysis/plane_map.h"

namespace tessavar::cli {

// Draws the map as a .png or .svg picture; throws std::runtime_error with a clear message.
void WriteMapPicture(const analysis::DeviationMap& map, const std::string& path);

}  // namespace tessavar::cli
