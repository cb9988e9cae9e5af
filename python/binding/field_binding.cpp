// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/field_binding.h"

#include <pybind11/numpy.h>

#include <array>

#include "analysis/field/field_source.h"
#include "analysis/field/matrix3.h"
#include "analysis/field/placed_source.h"
#include "analysis/field/rectangle_loop.h"
#include "calc/coil_system.h"
#include "python/binding/computed_design.h"
#include "python/binding/design_binding.h"
#include "python/binding/point_arrays.h"
#include "python/binding/thread_limit.h"

namespace tessavar::python {

namespace py = pybind11;

namespace {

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

void AddField(py::module_& m) {
  DesignClass(m)
      .def(
          "field",
          [](const ComputedDesign& d, py::handle points, bool longdouble, py::handle threads) {
            return FieldOnPoints(d.Source(), points,
                                 {longdouble, ThreadLimit(threads), &d.Filaments()});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "gradient",
          [](ComputedDesign& d, py::handle points, bool longdouble, py::handle threads) {
            return GradientOnPoints(d.Built(), points,
                                    {longdouble, ThreadLimit(threads), &d.Filaments()});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "deviation",
          [](const ComputedDesign& d, py::handle points, bool longdouble, py::handle threads) {
            return DeviationOnPoints(d.Source(), d.CentreFieldForDeviation(), points,
                                     {longdouble, ThreadLimit(threads), &d.Filaments()});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "coupling",
          [](ComputedDesign& d, py::handle points, bool longdouble, py::handle threads) {
            const std::array<const analysis::FieldSource*, 3> coils = {
                &d.CoilSource(LOW), &d.CoilSource(CENTER), &d.CoilSource(HIGH)};
            return CouplingOnPoints(coils, points,
                                    {longdouble, ThreadLimit(threads), &d.Filaments()});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def("loops", &LoopsOf);
}

}  // namespace tessavar::python
