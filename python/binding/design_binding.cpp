// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/design_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/field/winding_source.h"
#include "commands/design_file.h"
#include "commands/input_fields.h"
#include "commands/result_fields.h"
#include "python/binding/placement_binding.h"

namespace tessavar::python {

namespace py = pybind11;

namespace {

// Every input's object name in reading order: ea1LOW, ea1CENTER, ..., eSource1, ex, ey, ez.
std::vector<std::string> InputNames() {
  std::vector<std::string> names;
  // The list follows kReadingOrder, so a name's position in it is its box's position in the
  // reading order.
  for (const InputBox& box : kReadingOrder)
    names.push_back(InputObjectName(box));
  return names;
}

py::tuple CalculateDesign(const Texts& texts, bool current) {
  CoilSystem s;
  const CalculateTextsResult result = CalculateTexts(texts, KindOf(current), s);
  py::list names, shown;
  // Held as long double, so that the values reach numpy without being rounded to double.
  py::array_t<long double> values(kResultRowCount);
  // One row index serves the field names, the shown texts and the values, so entry i of all three
  // results belongs to the same field.
  for (int row = 0; row < kResultRowCount; ++row) {
    names.append(std::string(kResultFields[row].name));
    shown.append(result.texts[row]);
    values.mutable_at(row) = result.values[row];
  }
  return py::make_tuple(names, shown, values);
}

// The --model forms, read by the library's one parser: (0, 0) for the thin turns, else the
// winding's nodes; ValueError with the library's words for any other text.
py::tuple ParseModel(const std::string& text) {
  try {
    const analysis::FieldModel model = analysis::ParseFieldModel(text);
    return model.winding ? py::make_tuple(model.radial, model.height) : py::make_tuple(0, 0);
  } catch (const analysis::FieldModelError& e) {
    // The module's exception translator has no case naming FieldModelError, so it becomes a
    // ValueError here, the prefix making the library's words a full sentence.
    throw py::value_error(std::string("model ") + e.what());
  }
}

}  // namespace

void AddDesign(py::module_& m) {
  m.def("input_names", &InputNames);
  // Each call builds a new list, so a caller that changes it leaves the defaults as they are.
  m.def("default_texts", [] {
    return std::vector<std::string>(kDefaultInputTexts.begin(), kDefaultInputTexts.end());
  });
  m.attr("max_nodes") = analysis::WindingSource::kMaxNodes;
  m.def("parse_model", &ParseModel, py::arg("text"));
  m.attr("default_nodes") = py::make_tuple(analysis::WindingSource::kDefaultRadial,
                                           analysis::WindingSource::kDefaultHeight);
  m.def("read_design_file", &ReadDesignFile, py::arg("path"));
  m.def("merritt", &MerrittTexts, py::arg("texts"));
  m.def("calculate", &CalculateDesign, py::arg("texts"), py::arg("current"));

  py::class_<ComputedDesign>(m, "ComputedDesign")
      .def(py::init([](const Texts& texts, bool current, int radial, int height,
                       const PlacementTexts& placement) {
             // The node counts and the placement texts are converted before the design is
             // constructed, so an exception from either leaves no object behind.
             return std::make_unique<ComputedDesign>(
                 texts, KindOf(current), ModelOfNodes(radial, height), PlacementOf(placement));
           }),
           py::arg("texts"), py::arg("current"), py::arg("radial"), py::arg("height"),
           py::arg("placement"))
      .def_property_readonly("model_name",
                             [](const ComputedDesign& d) { return d.Source().ModelName(); })
      .def_property_readonly("model_error", [](const ComputedDesign& d) {
        // A Python float is a C double, so the estimate is narrowed to one here.
        return static_cast<double>(d.Source().RelativeErrorEstimate());
      });
}

py::class_<ComputedDesign> DesignClass(const py::module_& m) {
  // Wraps the type already registered instead of declaring it again, which pybind11 would refuse
  // as a duplicate. Borrowing takes a reference of its own, so the module's stays intact. If
  // AddDesign has not run on this module, the attribute lookup raises AttributeError.
  return py::reinterpret_borrow<py::class_<ComputedDesign>>(m.attr("ComputedDesign"));
}

}  // namespace tessavar::python
