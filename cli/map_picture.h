// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "analysis/plane_map.h"

namespace tessavar::cli {

// The map drawn as a PNG or an SVG picture, by the extension of `path` (".png" or ".svg", in any
// case): the bytes of the file. Throws std::runtime_error with a message that names the path and
// the reason. Works with no display: without a QGuiApplication it makes one, on the offscreen
// platform unless another is chosen.
std::string MapPictureBytes(const analysis::DeviationMap& map, const std::string& path);

// MapPictureBytes written to `path` under a temporary name in the same folder and renamed when
// complete, so a failed run leaves no file (the program itself writes through cli/output_file.h).
void WriteMapPicture(const analysis::DeviationMap& map, const std::string& path);

}  // namespace tessavar::cli
