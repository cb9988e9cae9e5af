// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "analysis/field/stop_request.h"
#include "analysis/region/plane_map.h"

namespace tessavar::python {

// What a deviation_map call asks, read as the map subcommand reads --plane, --at and --extent
// (`at` and the extent's four ends come as number texts, read in 80 bits).
struct MapRequest {
  analysis::Plane plane{};
  long double at = 0;
  std::optional<analysis::PlaneExtent> extent;  // nothing: the source's default
  int resolution = 0;
};
MapRequest ReadMapRequest(const std::string& planeName, const std::string& atText,
                          const std::optional<std::array<std::string, 4>>& extent,
                          pybind11::handle resolutionArgument);

// The map `sample` takes, interruptible by Ctrl+C, as an image: row 0 at the top (the largest
// vertical coordinate), as imshow draws it, with its bounds (h0, h1, v0, v1). A map the sampler
// refuses (std::invalid_argument) raises ValueError.
pybind11::tuple DeviationMapImage(
    const std::function<analysis::DeviationMap(const analysis::StopRequest&)>& sample);

}  // namespace tessavar::python
