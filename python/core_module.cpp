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

#include "analysis/field_model.h"
#include "analysis/inductance.h"
#include "analysis/placed_inductance.h"
#include "analysis/plane_map.h"
#include "analysis/uniformity.h"
#include "analysis/winding_source.h"
#include "commands/design_file.h"
#include "commands/input_fields.h"
#include "commands/result_fields.h"
#include "python/as_built_binding.h"
#include "python/computed_design.h"
#include "python/number_text.h"
#include "python/optimise_binding.h"
#include "python/point_arrays.h"

namespace py = pybind11;
using namespace tessavar;
using python::ComputedDesign;

namespace {

SourceKind KindOf(bool current) {
  return current ? skCurrent : skVoltage;
}

// Infinity stands for a length with no limit and becomes None. NaN is not caught here and would
// reach Python as a float.
py::object Length(long double metres) {
  if (std::isinf(metres))
    return py::none();
  return py::cast(static_cast<double>(metres));
}

// Every input's object name in reading order: ea1LOW, ea1CENTER, ..., eSource1, ex, ey, ez.
std::vector<std::string> InputNames() {
  // The order is that of kReadingOrder. Callers pair names and texts by position, so the two have
  // to stay in step.
  std::vector<std::string> names;
  for (const InputBox& box : kReadingOrder)
    names.push_back(InputObjectName(box));
  return names;
}

// Returns three sequences in step: entry i of the names, of the shown texts and of the values
// belongs to the same result row. The system `s` is filled on the way but not returned.
py::tuple CalculateDesign(const python::Texts& texts, bool current) {
  CoilSystem s;
  const CalculateTextsResult result = python::CalculateTexts(texts, KindOf(current), s);
  py::list names, shown;
  // A long double array keeps the full precision of the values, which a Python float would round
  // to a double.
  py::array_t<long double> values(kResultRowCount);
  for (int row = 0; row < kResultRowCount; ++row) {
    names.append(std::string(kResultFields[row].name));
    shown.append(result.texts[row]);
    values.mutable_at(row) = result.values[row];
  }
  return py::make_tuple(names, shown, values);
}

py::dict UniformRegionOf(const ComputedDesign& d, const std::string& toleranceText) {
  // Written as !(tolerance > 0) so that NaN is refused as well; tolerance <= 0 would be false for
  // it. "0" and "-1" fail the first test, an infinite value the second.
  const long double tolerance = python::NumberOf(toleranceText);
  if (!(tolerance > 0) || !std::isfinite(tolerance))
    throw py::value_error("tolerance must be a positive finite number");
  d.CentreFieldForDeviation();
  analysis::UniformRegion r;
  {
    // Other Python threads can run during the search, so nothing in this block may touch a Python
    // object. The inner braces take the GIL back before the dicts below are built, and `r` is
    // declared outside them to outlast the block.
    py::gil_scoped_release release;
    r = analysis::FindUniformRegion(d.Source(), tolerance, analysis::LargestMeanSide(d.System()));
  }
  // The names are matched to r.axis by position, so their order has to follow the index order the
  // analysis uses for its axes.
  static constexpr const char* kAxes[analysis::kAxisCount] = {"+z", "-z", "+x", "-x", "+y", "-y"};
  py::dict axis;
  // A direction in which the limit is infinite gets None, while its key stays in the dict.
  for (int a = 0; a < analysis::kAxisCount; ++a)
    axis[kAxes[a]] = Length(r.axis[a]);
  py::dict out;
  out["tolerance"] = static_cast<double>(r.tolerance);
  out["ball_radius"] = Length(r.ballRadius);
  out["cube_half_side"] = Length(r.cubeHalfSide);
  out["axis"] = axis;
  out["accuracy"] = static_cast<double>(r.accuracy);
  return out;
}

// The drive figures are derived from the same matrix that is returned, so the series inductance
// and the time constant always agree with it.
py::dict InductanceOf(const ComputedDesign& d) {
  // The mutual inductances of the mean turns as placed, as inductance --place.
  const analysis::InductanceMatrix m = analysis::PlacedCoilInductances(d.System(), d.Placement());
  const analysis::DriveFigures f = analysis::DriveFiguresOf(d.System(), m);
  py::array_t<double> matrix({3, 3});
  // CoilSlot turns a coil into its row or column, so the code does not rest on the numeric values
  // of CoilIndex.
  for (CoilIndex row : kCoils) {
    for (CoilIndex column : kCoils)
      matrix.mutable_at(CoilSlot(row), CoilSlot(column)) = static_cast<double>(m.at(row, column));
  }
  py::dict out;
  out["matrix"] = matrix;
  out["series"] = static_cast<double>(f.inductance);
  out["time_constant"] = static_cast<double>(f.timeConstant);
  // With no current there is no stored energy to give.
  out["energy"] = d.System().I != 0 ? py::cast(static_cast<double>(f.energy)) : py::none();
  return out;
}

analysis::Plane PlaneOf(const std::string& name) {
  if (const std::optional<analysis::Plane> plane = analysis::PlaneNamed(name))
    return *plane;
  throw py::value_error("plane must be 'xz', 'yz' or 'xy', not '" + name + "'");
}

// The map as an image: row 0 at the top (the largest vertical coordinate), as imshow draws it.
py::tuple DeviationMapOf(const ComputedDesign& d, const std::string& planeName, long double at,
                         std::optional<std::array<long double, 4>> extent, int resolution) {
  // Checks the plane and the position itself, but leaves the extent and the resolution to
  // SampleDeviationMap, whose std::invalid_argument comes back as a ValueError.
  const analysis::Plane plane = PlaneOf(planeName);
  if (!std::isfinite(at))
    throw py::value_error("at must be finite");
  d.CentreFieldForDeviation();
  // The four numbers are taken in the order in which `bounds` returns them below, so the bounds of
  // one map can be passed as the extent of another.
  const analysis::PlaneExtent range =
      extent ? analysis::PlaneExtent{(*extent)[0], (*extent)[1], (*extent)[2], (*extent)[3]}
             : analysis::DefaultExtent(d.System(), plane);
  analysis::DeviationMap map;
  // The release object lives inside the try block, so unwinding takes the GIL back before the
  // handler runs.
  try {
    py::gil_scoped_release release;
    map = analysis::SampleDeviationMap(d.Source(), d.System(), plane, at, range, resolution, {});
  } catch (const std::invalid_argument& e) {
    throw py::value_error(e.what());
  }
  py::array_t<double> values({map.rows, map.columns});
  for (int r = 0; r < map.rows; ++r) {
    for (int c = 0; c < map.columns; ++c) {
      // The map is stored row by row from the smallest vertical coordinate, and the rows are
      // flipped here. With 3 rows and 4 columns, r = 0 lands in row 2, and r = 1, c = 2 reads
      // element 1 * 4 + 2 = 6. The cast makes the product a std::size_t, so a large map cannot
      // overflow an int.
      values.mutable_at(map.rows - 1 - r, c) =
          static_cast<double>(map.deviation[static_cast<std::size_t>(r) * map.columns + c]);
    }
  }
  // The order h0, h1, v0, v1 is the left, right, bottom, top that imshow takes as its extent.
  const py::tuple bounds =
      py::make_tuple(static_cast<double>(map.extent.h0), static_cast<double>(map.extent.h1),
                     static_cast<double>(map.extent.v0), static_cast<double>(map.extent.v1));
  return py::make_tuple(values, bounds);
}

// A loop as five vertices, the last the first again, counterclockwise seen from its own +Z (the
// sense in which a positive current flows): its corners in its own frame, turned and moved to
// its centre.
py::array_t<double> LoopVertices(const analysis::RectangleLoop& l) {
  // For a = 2 and b = 1 the corners run (1, -0.5), (1, 0.5), (-1, 0.5), (-1, -0.5) and back to (1,
  // -0.5). Reversing them would show the current flowing the wrong way.
  const long double corners[5][2] = {{l.a / 2, -l.b / 2},
                                     {l.a / 2, l.b / 2},
                                     {-l.a / 2, l.b / 2},
                                     {-l.a / 2, -l.b / 2},
                                     {l.a / 2, -l.b / 2}};
  py::array_t<double> vertices({5, 3});
  for (int i = 0; i < 5; ++i) {
    // The turn comes before the move: rotating after adding the centre would swing the whole loop
    // about the origin.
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
  // Each entry pairs a loop's vertices with its ampere-turns: 10 turns at 2 A give 20, and a
  // negative current gives a negative number with the vertices unchanged. A coil made of several
  // filaments adds one entry for each.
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
  // Both exceptions derive from ValueError, so Python code that catches ValueError gets them too.
  // They are static because the translator below is a plain function pointer and can capture
  // nothing, and because they must last as long as the module.
  static py::exception<python::RefusedDesignError> refused(m, "RefusedDesign", PyExc_ValueError);
  static py::exception<python::ConversionFailure> conversion(m, "ConversionError",
                                                             PyExc_ValueError);
  // Sets the Python error for the three types it knows. Anything else escapes the rethrow, and
  // pybind11 hands it to the next translator.
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p)
        std::rethrow_exception(p);
    } catch (const python::RefusedDesignError& e) {
      refused(e.what());
    } catch (const python::ConversionFailure& e) {
      conversion(e.what());
    } catch (const DesignFileError& e) {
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
          // The pair is in the order radial, height, the same in which the ComputedDesign
          // constructor takes its nodes and default_nodes lists them.
          return model.winding ? py::make_tuple(model.radial, model.height) : py::make_tuple(0, 0);
        } catch (const analysis::FieldModelError& e) {
          throw py::value_error(std::string("model ") + e.what());
        }
      },
      py::arg("text"));
  m.attr("default_nodes") = py::make_tuple(analysis::WindingSource::kDefaultRadial,
                                           analysis::WindingSource::kDefaultHeight);
  m.def("read_design_file", &ReadDesignFile, py::arg("path"));
  m.def("merritt", &python::MerrittTexts, py::arg("texts"));
  m.def("calculate", &CalculateDesign, py::arg("texts"), py::arg("current"));

  // The Python object owns the ComputedDesign through the unique_ptr. The methods pass references
  // to its sources only into calls that end before they return, during which the Python caller
  // keeps the object alive.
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
          [](const ComputedDesign& d, py::handle points, bool longdouble,
             std::optional<int> threads) {
            return python::FieldOnPoints(d.Source(), points, {longdouble, threads});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "gradient",
          [](ComputedDesign& d, py::handle points, bool longdouble, std::optional<int> threads) {
            return python::GradientOnPoints(d.Built(), points, {longdouble, threads});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "deviation",
          [](const ComputedDesign& d, py::handle points, bool longdouble,
             std::optional<int> threads) {
            // The deviation is relative to the centre field of the same design, which is fetched
            // before any point is computed.
            return python::DeviationOnPoints(d.Source(), d.CentreFieldForDeviation(), points,
                                             {longdouble, threads});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "coupling",
          [](ComputedDesign& d, py::handle points, bool longdouble, std::optional<int> threads) {
            // The order LOW, CENTER, HIGH fixes which coil each part of the result belongs to. The
            // array holds only pointers; the sources stay with `d`.
            const std::array<const analysis::FieldSource*, 3> coils = {
                &d.CoilSource(LOW), &d.CoilSource(CENTER), &d.CoilSource(HIGH)};
            return python::CouplingOnPoints(coils, points, {longdouble, threads});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def("uniform_region", &UniformRegionOf, py::arg("tolerance"))
      .def("inductance", &InductanceOf)
      .def("deviation_map", &DeviationMapOf, py::arg("plane"), py::arg("at"), py::arg("extent"),
           py::arg("resolution"))
      .def("loops", &LoopsOf)
      .def("forces", &python::ForcesOf)
      .def("tolerance", &python::ToleranceOf, py::arg("bounds"), py::arg("options"));

  // The RefusedDesignError that optimise can throw reaches Python through the translator
  // registered above.
  python::AddOptimise(m);
}
