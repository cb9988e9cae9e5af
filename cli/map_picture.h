// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "analysis/plane_map.h"

namespace tessavar::cli {

// Draws the map as a PNG or an SVG picture, by the extension of `path` (".png" or ".svg", in
// any case). The picture is written under a temporary name in the same folder and renamed when
// complete, so a failed run leaves no file. Throws std::runtime_error with a message that names
// the path and the reason. Works with no display: without a QGuiApplication it makes one, on
// the offscreen platform unless another is chosen.
void WriteMapPicture(const analysis::DeviationMap& map, const std::string& path);

}  // namespace tessavar::cli
