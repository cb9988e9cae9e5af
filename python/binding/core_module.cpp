// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar._core: the commands on texts and the field analysis for the Python package. The
// package's own classes (python/tessavar/) hold the texts and the documentation; this module
// computes.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "analysis/coupling/inductance_report.h"
#include "analysis/field/field_model.h"
#include "analysis/field/stop_request.h"
#include "analysis/field/winding_source.h"
#include "analysis/region/plane_map.h"
#include "analysis/region/uniformity_report.h"
#include "commands/design_file.h"
#include "commands/input_fields.h"
#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"
#include "commands/options/plane_option.h"
#include "commands/options/tolerance_options.h"
#include "commands/result_fields.h"
#include "python/binding/as_built_binding.h"
#include "python/binding/computed_design.h"
#include "python/binding/int_argument.h"
#include "python/binding/optimise_binding.h"
#include "python/binding/point_arrays.h"
#include "python/binding/report_conversion.h"
#include "python/binding/signal_check.h"
#include "python/binding/thread_limit.h"

namespace py = pybind11;
using namespace tessavar;
using python::ComputedDesign;

namespace {

SourceKind KindOf(bool current) {
  return current ? skCurrent : skVoltage;
}

// Every input's object name in reading order: ea1LOW, ea1CENTER, ..., eSource1, ex, ey, ez.
std::vector<std::string> InputNames() {
  std::vector<std::string> names;
  for (const InputBox& box : kReadingOrder)
    names.push_back(InputObjectName(box));
  return names;
}

py::tuple CalculateDesign(const python::Texts& texts, bool current) {
  CoilSystem s;
  const CalculateTextsResult result = python::CalculateTexts(texts, KindOf(current), s);
  py::list names, shown;
  py::array_t<long double> values(kResultRowCount);
  for (int row = 0; row < kResultRowCount; ++row) {
    names.append(std::string(kResultFields[row].name));
    shown.append(result.texts[row]);
    values.mutable_at(row) = result.values[row];
  }
  return py::make_tuple(names, shown, values);
}

py::dict UniformRegionOf(ComputedDesign& d, const std::string& toleranceText) {
  const long double tolerance = options::ParseTolerance(toleranceText, "tolerance");
  d.CentreFieldForDeviation();
  const analysis::PlacedSource& built = d.Built();  // made before the threads evaluate it
  const long double tolerances[] = {tolerance};
  const analysis::UniformityReport report =
      python::Interruptibly([&](const analysis::StopRequest& stop) {
        const analysis::StoppableSource source(d.Source(), stop);
        return analysis::ReportUniformity(d.System(), source, built, tolerances);
      });
  return python::UniformRegionFields(report);
}

py::dict InductanceOf(const ComputedDesign& d) {
  d.RequireCoilsApart();
  // Placed coils: the mutual inductances of the placed mean turns, as inductance --place.
  return python::InductanceFields(analysis::ReportInductance(d.System(), d.Placement()));
}

// The map as an image: row 0 at the top (the largest vertical coordinate), as imshow draws it.
// `at` and the extent's four ends come as number texts, read in 80 bits as --at and --extent.
py::tuple DeviationMapOf(const ComputedDesign& d, const std::string& planeName,
                         const std::string& atText,
                         const std::optional<std::array<std::string, 4>>& extent,
                         py::handle resolutionArgument) {
  const int resolution = python::IntArgument(resolutionArgument, "resolution");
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
    map = python::Interruptibly([&](const analysis::StopRequest& stop) {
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

// A loop as five vertices, the last the first again, counterclockwise seen from its own +Z (the
// sense in which a positive current flows): its corners in its own frame, turned and moved to
// its centre.
py::array_t<double> LoopVertices(const analysis::RectangleLoop& l) {
  const long double corners[5][2] = {{l.a / 2, -l.b / 2},
                                     {l.a / 2, l.b / 2},
                                     {-l.a / 2, l.b / 2},
                                     {-l.a / 2, -l.b / 2},
                                     {l.a / 2, -l.b / 2}};
  py::array_t<double> vertices({5, 3});
  for (int i = 0; i < 5; ++i) {
    const Vector3 p = analysis::Times(l.rotation, Vector3{corners[i][0], corners[i][1], 0});
    for (int j = 0; j < 3; ++j)
      vertices.mutable_at(i, j) = static_cast<double>(p[j] + l.centre[j]);
  }
  return vertices;
}

py::list LoopsOf(ComputedDesign& d) {
  // The loops of the coils as placed are the nominal mean turns or filaments, bit for bit, for
  // coils as designed.
  const CoilSystem& s = d.System();
  py::list loops;
  for (CoilIndex k : kCoils) {
    for (const analysis::RectangleLoop& l : d.Built().Loops(k))
      loops.append(py::make_tuple(LoopVertices(l), static_cast<double>(l.turns * s.I)));
  }
  return loops;
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  m.doc() = "The computing core of the tessavar package; use the package, not this module.";
  // The package's exception classes are Python's (tessavar/_errors.py), so that they pickle
  // and carry their documentation; the core raises them for its own errors. Held for the life
  // of the process, as the translator is.
  static const py::handle errors = py::module_::import("tessavar._errors").release();
  py::register_exception_translator([](std::exception_ptr p) {
    auto raise = [](const char* name, const std::exception& e) {
      PyErr_SetString(errors.attr(name).ptr(), e.what());
    };
    try {
      if (p)
        std::rethrow_exception(p);
    } catch (const python::RefusedDesignError& e) {
      raise("RefusedDesign", e);
    } catch (const python::ConversionFailure& e) {
      raise("ConversionError", e);
    } catch (const DesignFileError& e) {
      raise("DesignFileError", e);
    } catch (const options::OptionError& e) {
      PyErr_SetString(PyExc_ValueError, e.what());
    }
  });

  m.def("input_names", &InputNames);
  m.def("default_texts", [] {
    return std::vector<std::string>(kDefaultInputTexts.begin(), kDefaultInputTexts.end());
  });
  m.attr("max_nodes") = analysis::WindingSource::kMaxNodes;
  // The --model forms, read by the library's one parser: (0, 0) for the thin turns, else the
  // winding's nodes; ValueError with the library's words for any other text.
  m.def(
      "parse_model",
      [](const std::string& text) {
        try {
          const analysis::FieldModel model = analysis::ParseFieldModel(text);
          return model.winding ? py::make_tuple(model.radial, model.height) : py::make_tuple(0, 0);
        } catch (const analysis::FieldModelError& e) {
          throw py::value_error(std::string("model ") + e.what());
        }
      },
      py::arg("text"));
  m.attr("default_nodes") = py::make_tuple(analysis::WindingSource::kDefaultRadial,
                                           analysis::WindingSource::kDefaultHeight);
  // A placement read as ComputedDesign reads it, so that placed() refuses what the analyses
  // would.
  m.def(
      "check_placement",
      [](const python::PlacementTexts& placement) { python::PlacementOf(placement); },
      py::arg("placement"));
  m.def("read_design_file", &ReadDesignFile, py::arg("path"));
  m.def("merritt", &python::MerrittTexts, py::arg("texts"));
  m.def("calculate", &CalculateDesign, py::arg("texts"), py::arg("current"));

  py::class_<ComputedDesign>(m, "ComputedDesign")
      .def(py::init([](const python::Texts& texts, bool current, int radial, int height,
                       const python::PlacementTexts& placement) {
             return std::make_unique<ComputedDesign>(texts, KindOf(current),
                                                     python::ModelOfNodes(radial, height),
                                                     python::PlacementOf(placement));
           }),
           py::arg("texts"), py::arg("current"), py::arg("radial"), py::arg("height"),
           py::arg("placement"))
      .def_property_readonly("model_name",
                             [](const ComputedDesign& d) { return d.Source().ModelName(); })
      .def_property_readonly("model_error",
                             [](const ComputedDesign& d) {
                               return static_cast<double>(d.Source().RelativeErrorEstimate());
                             })
      .def(
          "field",
          [](const ComputedDesign& d, py::handle points, bool longdouble, py::handle threads) {
            return python::FieldOnPoints(
                d.Source(), points, {longdouble, python::ThreadLimit(threads), &d.Filaments()});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "gradient",
          [](ComputedDesign& d, py::handle points, bool longdouble, py::handle threads) {
            return python::GradientOnPoints(
                d.Built(), points, {longdouble, python::ThreadLimit(threads), &d.Filaments()});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "deviation",
          [](const ComputedDesign& d, py::handle points, bool longdouble, py::handle threads) {
            return python::DeviationOnPoints(
                d.Source(), d.CentreFieldForDeviation(), points,
                {longdouble, python::ThreadLimit(threads), &d.Filaments()});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "coupling",
          [](ComputedDesign& d, py::handle points, bool longdouble, py::handle threads) {
            const std::array<const analysis::FieldSource*, 3> coils = {
                &d.CoilSource(LOW), &d.CoilSource(CENTER), &d.CoilSource(HIGH)};
            return python::CouplingOnPoints(
                coils, points, {longdouble, python::ThreadLimit(threads), &d.Filaments()});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def("uniform_region", &UniformRegionOf, py::arg("tolerance"))
      .def("inductance", &InductanceOf)
      .def("deviation_map", &DeviationMapOf, py::arg("plane"), py::arg("at"), py::arg("extent"),
           py::arg("resolution"))
      .def("loops", &LoopsOf)
      .def("forces", &python::ForcesOf)
      .def("tolerance", &python::ToleranceOf, py::arg("bounds"), py::arg("options"));

  python::AddOptimise(m);
}
