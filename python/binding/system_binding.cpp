// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/system_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/field/stop_request.h"
#include "analysis/region/plane_map.h"
#include "analysis/region/system_sections.h"
#include "analysis/region/uniformity_report.h"
#include "analysis/system/layout_system.h"
#include "analysis/system/layouts.h"
#include "analysis/system/system_of_design.h"
#include "analysis/system/target_field.h"
#include "commands/options/option_numbers.h"
#include "commands/options/plane_option.h"
#include "commands/options/system_file.h"
#include "commands/options/tolerance_options.h"
#include "python/binding/computed_design.h"
#include "python/binding/design_binding.h"
#include "python/binding/deviation_map_image.h"
#include "python/binding/int_argument.h"
#include "python/binding/point_arrays.h"
#include "python/binding/report_conversion.h"
#include "python/binding/signal_check.h"
#include "python/binding/thread_limit.h"
#include "text/echo_text.h"

namespace tessavar::python {

namespace py = pybind11;

namespace {

// Gives Python its coil systems, as a file text with a description, and a ComputedSystem class for
// fields, uniform regions and deviation maps. The functions that make or change a system keep
// nothing between calls: they parse a text or build a layout and end in SystemTextAndDescription,
// whose text can be handed to the next call. A ComputedSystem instead holds a source that its
// methods share. Numbers that arrive as texts are parsed to long double, and are narrowed to
// double where a description or a report's dict is filled.
py::tuple Triple(const Vector3& v) {
  return py::make_tuple(static_cast<double>(v.x), static_cast<double>(v.y),
                        static_cast<double>(v.z));
}

py::dict CoilDescription(const analysis::SystemCoil& c) {
  py::dict coil;
  coil["name"] = c.name;
  coil["circuit"] = c.circuit;
  coil["side"] = py::make_tuple(static_cast<double>(c.a), static_cast<double>(c.b));
  coil["turns"] = static_cast<double>(c.turns);
  coil["centre"] = Triple(c.centre);
  // One of axis and rotation is None and the other is set: a coil posed by axis 'z' gives axis "z"
  // and rotation None. The cast to py::object gives both branches of the conditional one type.
  coil["axis"] = c.pose.byAxis ? py::object(py::str(std::string(1, c.pose.axis))) : py::none();
  coil["rotation"] = c.pose.byAxis ? py::none() : py::object(Triple(c.pose.rotation));
  // Set to None first so that the key exists for a coil without a winding too.
  coil["winding"] = py::none();
  if (c.winding) {
    py::dict w;
    w["thickness"] = static_cast<double>(c.winding->thickness);
    w["height"] = static_cast<double>(c.winding->height);
    w["wire"] = static_cast<double>(c.winding->wire);
    w["resistivity"] = static_cast<double>(c.winding->resistivity);
    w["density"] = static_cast<double>(c.winding->density);
    coil["winding"] = w;
  }
  return coil;
}

py::tuple ParseSystem(const std::string& text) {
  return SystemTextAndDescription(SystemOfText(text));
}

py::tuple ReadSystem(const std::string& path) {
  return SystemTextAndDescription(options::ReadSystemFile(path));
}

// The system with the circuits named at these currents (number texts, A, read as the options'
// numbers), the others as they are.
py::tuple WithCurrentsOf(const std::string& text,
                         const std::vector<std::pair<std::string, std::string>>& currents) {
  const analysis::System system = SystemOfText(text);
  // Starts from the present currents, in the order of system.circuits, so a circuit that is not
  // named keeps its own. With circuits at 1 A and 2 A and only the second named, at "5", the list
  // goes from 1, 2 to 1, 5. A name given twice ends with its last current.
  std::vector<long double> amperes;
  for (const analysis::Circuit& c : system.circuits)
    amperes.push_back(c.current);
  for (const auto& [name, current] : currents) {
    const std::optional<std::size_t> circuit = system.CircuitIndex(name);
    // An unknown name fails the whole call. The message is given the names that do exist, in the
    // system's order.
    if (!circuit) {
      std::vector<std::string_view> names;
      for (const analysis::Circuit& c : system.circuits)
        names.push_back(c.name);
      throw py::value_error(UnknownNameMessage("with_currents()", "circuit", name, names));
    }
    amperes[*circuit] = options::ParseOptionNumber(current, "the current of " + name);
  }
  // The new currents go into a system of their own, and the text returned is written from that
  // one, not edited from the caller's text.
  return SystemTextAndDescription(analysis::WithCurrents(system, amperes));
}

// Shared by both paths of UniformRegionOf. The currents and mu0 it reports are read from the
// source it is given, so for a driven system they are the driven currents.
py::dict RegionOf(const analysis::SystemSource& source, long double tolerance) {
  // The report takes a list of tolerances. One is enough here, since UniformRegionFields reads
  // only the first region.
  const long double tolerances[] = {tolerance};
  const analysis::UniformityReport report = Interruptibly([&](const analysis::StopRequest& stop) {
    // Ties the stop request to the source for the length of this computation; the plain source is
    // passed beside it.
    const analysis::StoppableSource stoppable(source, stop);
    return analysis::ReportSystemUniformity(stoppable, source, tolerances);
  });
  // From here on the GIL is held again, so Python objects may be built.
  py::dict fields = UniformRegionFields(report);
  fields["mu0"] = std::string(analysis::MagneticConstantName(source.Described().mu0));
  py::dict currents;
  for (const analysis::Circuit& c : source.Described().circuits)
    currents[py::str(c.name)] = static_cast<double>(c.current);
  fields["currents"] = currents;
  // Stands for a system taken as it is; UniformRegionOf replaces it after driving the system to a
  // target.
  fields["drive"] = py::none();
  return fields;
}

// The uniform region at `tolerance`, of the system as it is or driven to a field vector at the
// centre (three number texts, T) first.
py::dict UniformRegionOf(const ComputedSystem& s, const std::string& toleranceText,
                         const std::optional<std::array<std::string, 3>>& targetTexts) {
  // Parsed before anything is computed, so a bad text is reported at once.
  const long double tolerance = options::ParseTolerance(toleranceText, "tolerance");
  if (!targetTexts) {
    // The value is dropped. The call is made so that whatever it throws is raised before the
    // region is computed.
    s.CentreField();
    return RegionOf(s.Source(), tolerance);
  }
  Vector3 target;
  for (int i = 0; i < 3; ++i)
    target[i] = options::ParseOptionNumber((*targetTexts)[i], "target_field");
  const analysis::SystemSource& source = s.Source();
  analysis::TargetDrive drive;
  // Only the drive is inside the try, so an invalid_argument thrown by a later step is not turned
  // into a refusal of the system.
  try {
    drive = analysis::DriveToField(source.Described(), source.Model(), target, source.Built());
  } catch (const std::invalid_argument& e) {
    throw RefusedSystemError(e.what());
  }
  // A separate source at the driven currents: s keeps its own currents, and later calls on it are
  // unaffected. The model and the built coils are taken over from the first source.
  const analysis::SystemSource drivenSource(
      analysis::WithCurrents(source.Described(), drive.currents), source.Model(), source.Built());
  // The same early check as for the undriven system. It must be made on drivenSource, because
  // s.CentreField() belongs to the currents before the drive.
  CentreFieldOf(drivenSource, analysis::FilamentGeometry(drivenSource));
  py::dict fields = RegionOf(drivenSource, tolerance);
  py::dict d;
  py::array_t<double> wanted(3), reached(3);
  for (int i = 0; i < 3; ++i) {
    wanted.mutable_at(i) = static_cast<double>(drive.target[i]);
    reached.mutable_at(i) = static_cast<double>(drive.reached[i]);
  }
  // target and reached are both returned, with exact beside them, so the caller can compare the
  // field asked for with the one obtained.
  d["target"] = wanted;
  d["reached"] = reached;
  d["exact"] = drive.exact;
  fields["drive"] = d;
  return fields;
}

// The system of a known layout (analysis/system/layout_system.h), its numbers as texts read as
// tessavar-calc layout reads its options; ValueError in the layout's words.
py::tuple LayoutOf(const std::string& name, const std::vector<std::string>& sideTexts,
                   const std::vector<std::string>& axes, const std::string& turnsText,
                   const std::string& currentText,
                   const std::optional<std::array<std::string, 3>>& windingTexts,
                   const std::string& mu0Name) {
  std::vector<long double> sides;
  for (const std::string& side : sideTexts)
    sides.push_back(options::ParseOptionNumber(side, "side"));
  const long double turns = options::ParseOptionNumber(turnsText, "turns");
  const long double current = options::ParseOptionNumber(currentText, "current");
  std::optional<analysis::CoilWinding> winding;
  // The three texts are passed to CopperWinding in the order given. Without them the optional
  // stays empty and is passed on as such.
  if (windingTexts) {
    long double w[3];
    for (int i = 0; i < 3; ++i)
      w[i] = options::ParseOptionNumber((*windingTexts)[i], "winding");
    winding = analysis::CopperWinding(w[0], w[1], w[2]);
  }
  // An unknown name yields no constant and is refused here, before the layout is built.
  const std::optional<analysis::MagneticConstant> mu0 = analysis::MagneticConstantNamed(mu0Name);
  if (!mu0)
    throw py::value_error("mu0 must be 'window' or 'codata2018', not " + Quoted(mu0Name));
  analysis::System system;
  // Turns the layout's own error into a ValueError with the same words.
  try {
    system = analysis::LayoutSystem(name, sides, axes, turns, current, winding, *mu0);
  } catch (const analysis::LayoutError& e) {
    throw py::value_error(e.what());
  }
  // The rules a system file is read by, as the program's layout applies them.
  if (const std::optional<std::string> problem = options::SystemProblem(system))
    throw py::value_error(*problem);
  return SystemTextAndDescription(system);
}

// The map as an image, as a design's (region_binding.cpp): row 0 at the top; `at` and the
// extent's four ends as number texts, read in 80 bits as --at and --extent.
py::tuple DeviationMapOf(const ComputedSystem& s, const std::string& planeName,
                         const std::string& atText,
                         const std::optional<std::array<std::string, 4>>& extent,
                         py::handle resolutionArgument) {
  // Reads the Python handle and the texts on the calling thread, before the sampling starts.
  const MapRequest r = ReadMapRequest(planeName, atText, extent, resolutionArgument);
  // Called for what it may throw, ahead of the sampling; the value itself is not used here.
  s.CentreField();
  // An extent from the caller is used as given; otherwise one is derived from the system for this
  // plane.
  const analysis::PlaneExtent range =
      r.extent ? *r.extent : analysis::SystemExtent(s.Source(), r.plane);
  return DeviationMapImage([&](const analysis::StopRequest& stop) {
    const analysis::StoppableSource source(s.Source(), stop);
    return analysis::SampleSystemDeviationMap(source, s.Source(), r.plane, r.at, range,
                                              r.resolution, {});
  });
}

}  // namespace

// The text is the form that comes back into C++: SystemOfText parses it again for the next call.
// The description is for reading only, with numbers narrowed to double, and no function here takes
// it as input. Circuits and coils are lists, which keeps the system's order.
py::tuple SystemTextAndDescription(const analysis::System& system) {
  py::list circuits, coils;
  for (const analysis::Circuit& c : system.circuits)
    circuits.append(py::make_tuple(c.name, static_cast<double>(c.current)));
  for (const analysis::SystemCoil& c : system.coils)
    coils.append(CoilDescription(c));
  py::dict description;
  description["mu0"] = std::string(analysis::MagneticConstantName(system.mu0));
  description["circuits"] = circuits;
  description["coils"] = coils;
  return py::make_tuple(options::SystemFileText(system), description);
}

void AddSystem(py::module_& m) {
  m.def("parse_system", &ParseSystem, py::arg("text"));
  m.def("read_system_file", &ReadSystem, py::arg("path"));
  m.def("system_with_currents", &WithCurrentsOf, py::arg("text"), py::arg("currents"));
  // The placement that is built is thrown away. The function returns None when text and placement
  // are accepted and otherwise raises what the parsing or the placement throws.
  m.def(
      "check_system_placement",
      [](const std::string& text, const SystemPlacementTexts& placement) {
        SystemPlacementOf(SystemOfText(text), placement);
      },
      py::arg("text"), py::arg("placement"));
  m.def("layout", &LayoutOf, py::arg("name"), py::arg("sides"), py::arg("axes"), py::arg("turns"),
        py::arg("current"), py::arg("winding"), py::arg("mu0"));
  m.def("layout_names", [] {
    std::vector<std::string> names;
    // The names come as string views; they are copied into strings that the returned list owns.
    for (std::string_view name : analysis::LayoutNames())
      names.emplace_back(name);
    return names;
  });
  // Adds a method to the design class that is already registered, which is why AddDesign has to
  // run first.
  DesignClass(m).def("system", [](const ComputedDesign& d) {
    return SystemTextAndDescription(analysis::SystemOfDesign(d.System()));
  });

  py::class_<ComputedSystem>(m, "ComputedSystem")
      .def(py::init([](const std::string& text, int radial, int height,
                       const SystemPlacementTexts& placement) {
             // ModelOfNodes is evaluated inside the try as well, so a SystemModelError from the
             // node counts or from the construction reaches Python as a ValueError.
             try {
               return std::make_unique<ComputedSystem>(text, ModelOfNodes(radial, height),
                                                       placement);
             } catch (const analysis::SystemModelError& e) {
               throw py::value_error(e.what());
             }
           }),
           py::arg("text"), py::arg("radial"), py::arg("height"), py::arg("placement"))
      .def_property_readonly("model_name",
                             [](const ComputedSystem& s) { return s.Source().ModelName(); })
      .def_property_readonly("model_error",
                             [](const ComputedSystem& s) {
                               return static_cast<double>(s.Source().RelativeErrorEstimate());
                             })
      .def(
          "field",
          [](const ComputedSystem& s, py::handle points, bool longdouble, py::handle threads) {
            // The filaments are lent by pointer. They belong to s, which the Python caller keeps
            // alive during the call.
            return FieldOnPoints(s.Source(), points,
                                 {longdouble, ThreadLimit(threads), &s.Filaments(), true});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "gradient",
          [](const ComputedSystem& s, py::handle points, bool longdouble, py::handle threads) {
            return GradientOnPoints(s.Source(), points,
                                    {longdouble, ThreadLimit(threads), &s.Filaments(), true});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "deviation",
          [](const ComputedSystem& s, py::handle points, bool longdouble, py::handle threads) {
            // The deviation is taken against the centre field of this same system, at the currents
            // it holds.
            return DeviationOnPoints(s.Source(), s.CentreField(), points,
                                     {longdouble, ThreadLimit(threads), &s.Filaments(), true});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def(
          "coupling",
          [](const ComputedSystem& s, py::handle points, bool longdouble, py::handle threads) {
            return CircuitCouplingOnPoints(
                s.Source(), points, {longdouble, ThreadLimit(threads), &s.Filaments(), true});
          },
          py::arg("points"), py::arg("longdouble"), py::arg("threads"))
      .def("uniform_region", &UniformRegionOf, py::arg("tolerance"), py::arg("target_field"))
      .def("deviation_map", &DeviationMapOf, py::arg("plane"), py::arg("at"), py::arg("extent"),
           py::arg("resolution"));
}

// Borrows the class object stored in the module, so a def on the result adds to the one registered
// class. If AddSystem has not run, the attribute lookup raises. The borrow does not check the
// type: it relies on the attribute still being the class that AddSystem put there.
py::class_<ComputedSystem> SystemClass(const py::module_& m) {
  return py::reinterpret_borrow<py::class_<ComputedSystem>>(m.attr("ComputedSystem"));
}

}  // namespace tessavar::python
