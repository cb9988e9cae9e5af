// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/region/plane_map.h"
#include "cli/map/map_bounds.h"

namespace tessavar::cli {

enum class PictureFormat { kPng, kSvg };

// The format a file name asks for by its extension, in any case: "m.png" and "m.PNG" -> kPng,
// "m.svg" -> kSvg; none for any other name.
std::optional<PictureFormat> PictureFormatOf(std::string_view path);

// Why a picture cannot show the coordinate, in words that follow the value ("lies beyond ±1E6
// m"); none when it can.
std::optional<std::string> CoordinateProblem(long double coordinate);
// Why a picture cannot show the range from `from` to `to`; none when it can.
std::optional<std::string> RangeProblem(long double from, long double to);

// The bytes of the map's picture in the format. Throws std::runtime_error for a map that was
// not sampled as SampleDeviationMap samples (an empty grid, an extent or a plane offset that
// the picture cannot show, a tolerance that is not positive and finite). Works with no display:
// without a QGuiApplication it makes one, on the offscreen platform unless another is chosen.
std::string MapPictureBytes(const analysis::DeviationMap& map, PictureFormat format);

}  // namespace tessavar::cli
