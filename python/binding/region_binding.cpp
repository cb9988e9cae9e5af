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
#include "python/binding/deviation_map_image.h"
#include "python/binding/int_argument.h"
#include "python/binding/report_conversion.h"
#include "python/binding/signal_check.h"

namespace tessavar::python {

namespace py = pybind11;

namespace {

// Adds two analyses of field uniformity to the Python design class: the region within a tolerance
// and a sampled map of the deviation on a plane. Both read their text arguments first, then ask
// the design for its centre field, and only then start the long computation. That computation sees
// the field through a StoppableSource, which ties each evaluation to the stop request of the
// running call.
py::dict UniformRegionOf(ComputedDesign& d, const std::string& toleranceText) {
  const long double tolerance = options::ParseTolerance(toleranceText, "tolerance");
  d.CentreFieldForDeviation();
  const analysis::PlacedSource& built = d.Built();  // made before the threads evaluate it
  // The report takes a list of tolerances; with this single one its list of regions is read at the
  // front by UniformRegionFields.
  const long double tolerances[] = {tolerance};
  const analysis::UniformityReport report = Interruptibly([&](const analysis::StopRequest& stop) {
    const analysis::StoppableSource source(d.Source(), stop);
    return analysis::ReportUniformity(d.System(), source, built, tolerances);
  });
  return UniformRegionFields(report);
}

py::tuple DeviationMapOf(const ComputedDesign& d, const std::string& planeName,
                         const std::string& atText,
                         const std::optional<std::array<std::string, 4>>& extent,
                         py::handle resolutionArgument) {
  // Read before any field is computed, so a bad argument is refused at once.
  const MapRequest r = ReadMapRequest(planeName, atText, extent, resolutionArgument);
  d.CentreFieldForDeviation();
  // An extent given by the caller wins; without one it follows from the design and the plane.
  const analysis::PlaneExtent range =
      r.extent ? *r.extent : analysis::DefaultExtent(d.System(), r.plane);
  return DeviationMapImage([&](const analysis::StopRequest& stop) {
    // Made inside the callable because it needs the stop request, and alive until the sampling has
    // returned.
    const analysis::StoppableSource source(d.Source(), stop);
    return analysis::SampleDeviationMap(source, d.System(), r.plane, r.at, range, r.resolution, {});
  });
}

}  // namespace

void AddRegion(py::module_& m) {
  DesignClass(m)
      .def("uniform_region", &UniformRegionOf, py::arg("tolerance"))
      .def("deviation_map", &DeviationMapOf, py::arg("plane"), py::arg("at"), py::arg("extent"),
           py::arg("resolution"));
}

}  // namespace tessavar::python
