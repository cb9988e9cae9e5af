// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/region_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "analysis/field/placed_source.h"
#include "analysis/field/stop_request.h"
#include "analysis/region/plane_map.h"
#include "analysis/region/uniformity_report.h"
#include "commands/options/option_numbers.h"
#include "commands/options/plane_option.h"
#include "commands/options/tolerance_options.h"
#include "python/binding/computed_design.h"
#include "python/binding/design_binding.h"
#include "python/binding/int_argument.h"
#include "python/binding/report_conversion.h"
#include "python/binding/signal_check.h"

namespace tessavar::python {

namespace py = pybind11;

namespace {

py::dict UniformRegionOf(ComputedDesign& d, const std::string& toleranceText) {
  const long double tolerance = options::ParseTolerance(toleranceText, "tolerance");
  d.CentreFieldForDeviation();
  const analysis::PlacedSource& built = d.Built();  // made before the threads evaluate it
  const long double tolerances[] = {tolerance};
  const analysis::UniformityReport report = Interruptibly([&](const analysis::StopRequest& stop) {
    const analysis::StoppableSource source(d.Source(), stop);
    return analysis::ReportUniformity(d.System(), source, built, tolerances);
  });
  return UniformRegionFields(report);
}

// The map as an image: row 0 at the top (the largest vertical coordinate), as imshow draws it.
// `at` and the extent's four ends come as number texts, read in 80 bits as --at and --extent.
py::tuple DeviationMapOf(const ComputedDesign& d, const std::string& planeName,
                         const std::string& atText,
                         const std::optional<std::array<std::string, 4>>& extent,
                         py::handle resolutionArgument) {
  const int resolution = IntArgument(resolutionArgument, "resolution");
  const analysis::Plane plane = options::PlaneOption(planeName, "plane");
  const long double at = options::ParseOptionNumber(atText, "at");
  std::optional<analysis::PlaneExtent> given;
  if (extent) {
    long double e[4];
    for (int i = 0; i < 4; ++i)
      e[i] = options::ParseOptionNumber((*extent)[i], "extent");
    given = analysis::PlaneExtent{e[0], e[1], e[2], e[3]};
  }
  d.CentreFieldForDeviation();
  const analysis::PlaneExtent range = given ? *given : analysis::DefaultExtent(d.System(), plane);
  analysis::DeviationMap map;
  try {
    map = Interruptibly([&](const analysis::StopRequest& stop) {
      const analysis::StoppableSource source(d.Source(), stop);
      return analysis::SampleDeviationMap(source, d.System(), plane, at, range, resolution, {});
    });
  } catch (const std::invalid_argument& e) {
    throw py::value_error(e.what());
  }
  py::array_t<double> values({map.rows, map.columns});
  for (int r = 0; r < map.rows; ++r) {
    for (int c = 0; c < map.columns; ++c) {
      values.mutable_at(map.rows - 1 - r, c) =
          static_cast<double>(map.deviation[static_cast<std::size_t>(r) * map.columns + c]);
    }
  }
  const py::tuple bounds =
      py::make_tuple(static_cast<double>(map.extent.h0), static_cast<double>(map.extent.h1),
                     static_cast<double>(map.extent.v0), static_cast<double>(map.extent.v1));
  return py::make_tuple(values, bounds);
}

}  // namespace

void AddRegion(py::module_& m) {
  DesignClass(m)
      .def("uniform_region", &UniformRegionOf, py::arg("tolerance"))
      .def("deviation_map", &DeviationMapOf, py::arg("plane"), py::arg("at"), py::arg("extent"),
           py::arg("resolution"));
}

}  // namespace tessavar::python
