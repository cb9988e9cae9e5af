// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/deviation_map_image.h"

#include <pybind11/numpy.h>

#include <cstddef>
#include <stdexcept>

#include "commands/options/option_numbers.h"
#include "commands/options/plane_option.h"
#include "python/binding/int_argument.h"
#include "python/binding/signal_check.h"

namespace tessavar::python {

namespace py = pybind11;

// Handles both ends of a deviation map call: the Python arguments are read into a MapRequest, and
// the map a sampler returns is turned into a numpy image with its bounds. The sampling itself is
// left to the function passed in, run so that it can be interrupted.
MapRequest ReadMapRequest(const std::string& planeName, const std::string& atText,
                          const std::optional<std::array<std::string, 4>>& extent,
                          py::handle resolutionArgument) {
  MapRequest request;
  request.resolution = IntArgument(resolutionArgument, "resolution");
  request.plane = options::PlaneOption(planeName, "plane");
  request.at = options::ParseOptionNumber(atText, "at");
  // An extent not given stays empty in the request.
  if (extent) {
    long double e[4];
    for (int i = 0; i < 4; ++i)
      e[i] = options::ParseOptionNumber((*extent)[i], "extent");
    request.extent = analysis::PlaneExtent{e[0], e[1], e[2], e[3]};
  }
  return request;
}

py::tuple DeviationMapImage(
    const std::function<analysis::DeviationMap(const analysis::StopRequest&)>& sample) {
  analysis::DeviationMap map;
  try {
    map = Interruptibly(sample);
  } catch (const std::invalid_argument& e) {
    throw py::value_error(e.what());
  }
  py::array_t<double> values({map.rows, map.columns});
  // The map is stored row after row and is flipped here: with 3 rows, r = 0 lands in image row 2
  // and r = 2 in row 0. The index is widened before multiplying, so a large map cannot overflow
  // int.
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.columns; ++c)
      values.mutable_at(map.rows - 1 - r, c) =
          static_cast<double>(map.deviation[static_cast<std::size_t>(r) * map.columns + c]);
  const py::tuple bounds =
      py::make_tuple(static_cast<double>(map.extent.h0), static_cast<double>(map.extent.h1),
                     static_cast<double>(map.extent.v0), static_cast<double>(map.extent.v1));
  return py::make_tuple(values, bounds);
}

}  // namespace tessavar::python
