// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/system_study_binding.h"

#include <oneapi/tbb/task_arena.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/study/optimise.h"
#include "analysis/study/system_optimise_report.h"
#include "analysis/study/system_study_coils.h"
#include "analysis/study/tolerance_report.h"
#include "analysis/system/system_contact.h"
#include "commands/options/optimise_options.h"
#include "commands/options/option_numbers.h"
#include "commands/options/study_options.h"
#include "commands/options/tolerance_options.h"
#include "python/binding/computed_system.h"
#include "python/binding/report_conversion.h"
#include "python/binding/signal_check.h"
#include "python/binding/system_binding.h"
#include "python/binding/thread_limit.h"
#include "text/echo_text.h"

namespace tessavar::python {

namespace py = pybind11;

namespace {

using analysis::kQuantityCount;
using analysis::ToleranceQuantity;

// The bounds {quantity: number text} by the rule of every bound, each named in a refusal as
// `owner` names it ("dx", "the bound of Z1: dx"); ValueError for a quantity that is none.
void ReadBounds(const py::dict& texts, const std::string& owner,
                analysis::ToleranceBounds& bounds) {
  // A quantity missing from `texts` keeps what `bounds` held before the call, which is what lets a
  // coil's own bounds be laid over the common ones.
  for (const auto& [key, value] : texts) {
    const auto name = key.cast<std::string>();
    int q = 0;
    // The search counts through the enumerators from 0 and relies on their values being contiguous
    // below kQuantityCount; ending at kQuantityCount itself means that no name matched.
    while (q < kQuantityCount && name != analysis::QuantityName(static_cast<ToleranceQuantity>(q)))
      ++q;
    if (q == kQuantityCount)
      throw py::value_error(owner + "got an unknown quantity " + Quoted(name) +
                            " (the quantities are dx, dy, dz, rx, ry, rz, a2, b2, turns)");
    const auto text = value.cast<std::string>();
    // With the owner "the bounds of Z1: " and the name "dx", `given` is "the bounds of Z1: dx";
    // with an empty owner it is just "dx".
    const std::string given = owner.empty() ? name : owner + name;
    bounds[q] = options::ParseErrorBound(static_cast<ToleranceQuantity>(q), text, given,
                                         given + " " + Quoted(text));
  }
}

// Every coil's bounds, then each coil's own over them.
analysis::CoilBounds BoundsOf(const analysis::System& system, const py::dict& every,
                              const py::dict& perCoil) {
  // The braces start every quantity at zero, so one that the caller leaves out has no error.
  analysis::ToleranceBounds common{};
  ReadBounds(every, "", common);
  // Each coil starts with a copy of the common bounds and the loop below replaces only the
  // quantities its own entry names. With dx for every coil and only dy for Z1, Z1 ends with both,
  // the other coils with dx alone.
  analysis::CoilBounds bounds(system.coils.size(), common);
  for (const auto& [key, value] : perCoil) {
    const auto name = key.cast<std::string>();
    const std::optional<std::size_t> k = system.CoilIndex(name);
    if (!k) {
      std::vector<std::string_view> names;
      for (const analysis::SystemCoil& c : system.coils)
        names.push_back(c.name);
      throw py::value_error(UnknownNameMessage("tolerance()", "coil", name, names));
    }
    ReadBounds(value.cast<py::dict>(), "the bounds of " + name + ": ", bounds[*k]);
  }
  return bounds;
}

// Compares exactly with zero, so the smallest bound counts as given. A list without coils is all
// zero too.
bool AllZero(const analysis::CoilBounds& bounds) {
  for (const analysis::ToleranceBounds& b : bounds)
    for (long double v : b)
      if (v != 0)
        return false;
  return true;
}

// Reads and checks everything before the study starts, so a bad option costs no computation.
// Numbers arrive as text for the parsers of the command options, and each key read from `o` must
// be present, even where its value is None: a missing one raises KeyError.
py::dict ToleranceOf(const ComputedSystem& s, const py::dict& every, const py::dict& perCoil,
                     const py::dict& o) {
  const analysis::SystemSource& source = s.Source();
  const analysis::System& system = source.Described();
  const analysis::CoilBounds bounds = BoundsOf(system, every, perCoil);
  analysis::ToleranceStudyOptions study;
  study.tolerance = options::ParseTolerance(o["tolerance"].cast<std::string>(), "tolerance");
  study.samples = options::ParseSampleCount(o["samples"].cast<std::string>(), "samples");
  study.seed = options::ParseSeed(o["seed"].cast<std::string>(), "seed");
  study.model = source.Model();
  if (!o["target_ball"].is_none()) {
    study.targetBall =
        options::ParseTargetBall(o["target_ball"].cast<std::string>(), "target_ball");
    // A common factor cannot make a zero bound larger, so with no bound above zero there is
    // nothing the target could be met with.
    if (AllZero(bounds))
      throw py::value_error("target_ball scales the bounds, and none is given");
  }
  study.confidence = options::ParseConfidence(o["confidence"].cast<std::string>(), "confidence");
  const std::optional<int> threads = ThreadLimit(o["threads"]);
  const analysis::SystemStudyCoils coils(system, source.Built(), source.Model());
  // Holds the text of the refusal when the bounds are too wide for some coil, and nothing when the
  // study may run.
  if (const auto problem = analysis::BoundsLeavingNoCoil(coils, bounds))
    throw py::value_error(*problem);
  s.CentreField();  // the deviation needs a field at the centre

  // Ctrl+C stops the study within a moment, in any model: every evaluation of the field asks.
  const analysis::ToleranceReport report = Interruptibly([&](const analysis::StopRequest& stop) {
    // The stop request exists only inside this call, so it joins the options here, before the
    // study reads them.
    study.stop = stop;
    // The arena caps the threads of the parallel loops run inside execute(), for this call alone.
    // Without a limit oneTBB picks the number itself.
    tbb::task_arena arena(threads ? *threads : tbb::task_arena::automatic);
    analysis::ToleranceReport result;
    arena.execute([&] {
      result = analysis::StudySystemTolerances(system, source.Built(), bounds, study, {});
    });
    return result;
  });
  // A study cut short gives an exception rather than figures drawn from part of its samples.
  if (!report.study.complete)
    throw std::runtime_error("the tolerance study stopped before its end");
  return ToleranceFields(report);
}

// A length never exceeded within reach as None.
py::object LengthOf(long double metres) {
  // NaN becomes None as well as infinity, since isfinite() is false for both.
  return std::isfinite(metres) ? py::object(py::float_(static_cast<double>(metres))) : py::none();
}

// Serves the start and the optimum alike, so both dicts have the same keys. Either length may be
// None, while b0 is converted as it is.
py::dict FiguresFields(const analysis::SystemFigures& f) {
  py::dict out;
  out["ball_radius"] = LengthOf(f.ballRadius);
  out["cube_half_side"] = LengthOf(f.cubeHalfSide);
  out["b0"] = static_cast<double>(f.B0);
  return out;
}

// (the optimum's file text and description, the report's fields as optimise --system --json
// names them).
py::tuple OptimiseOf(const ComputedSystem& s, const py::dict& o) {
  // Checks the request and the starting system first, then searches, then turns the report into
  // Python objects. As in ToleranceOf, each key read from `o` must be present.
  const analysis::SystemSource& source = s.Source();
  const analysis::System& start = source.Described();
  analysis::SystemOptimiseRequest request;
  request.objective = options::ObjectiveNamed(o["objective"].cast<std::string>(), "objective");
  if (request.objective != analysis::Objective::kBall &&
      request.objective != analysis::Objective::kCube)
    throw py::value_error(
        "objective 'flat' is the three coils' axial flatness; a system is "
        "optimised for the ball or the cube");
  request.tolerance = options::ParseTolerance(o["tolerance"].cast<std::string>(), "tolerance");
  request.evaluations =
      options::ParseEvaluations(o["evaluations"].cast<std::string>(), "evaluations");
  request.model = source.Model();
  // Coils that already meet are refused before the search, as a RefusedSystemError and not as a
  // plain ValueError: the fault lies in the system, not in an option.
  if (const auto meet = analysis::MeetingSystemCoilsRefusal(start))
    throw RefusedSystemError(*meet);
  s.CentreField();
  analysis::SystemOptimiseReport report;
  // Only an OptimiseInputError thrown by the search is reworded as a ValueError here; every other
  // exception passes through unchanged.
  try {
    report = Interruptibly([&](const analysis::StopRequest& stop) {
      request.stop = stop;
      return analysis::OptimiseSystemReport(start, request);
    });
  } catch (const analysis::OptimiseInputError& e) {
    throw py::value_error(e.what());
  }
  // A reference into `report`, which therefore has to live until the tuple is built.
  const analysis::SystemOptimiseResult& res = report.result;
  py::dict out;
  out["outcome"] = analysis::OutcomeName(res.outcome);
  out["message"] = res.message;
  out["objective"] = report.objective;
  out["tolerance"] = static_cast<double>(report.tolerance);
  out["start"] = FiguresFields(report.start);
  out["optimum"] = FiguresFields(report.optimum);
  py::list variables;
  for (const analysis::SystemVariable& v : res.variables) {
    py::dict variable;
    variable["name"] = v.name;
    variable["start"] = static_cast<double>(v.start);
    variable["value"] = static_cast<double>(v.value);
    variable["lower"] = static_cast<double>(v.lower);
    variable["upper"] = static_cast<double>(v.upper);
    variables.append(variable);
  }
  out["variables"] = variables;
  out["evaluations"] = res.evaluations;
  out["method"] = res.method;
  out["stop_reason"] = res.stopReason;
  out["model"] = report.model;
  out["mu0"] = report.mu0;
  return py::make_tuple(SystemTextAndDescription(res.optimum), out);
}

}  // namespace

// None of the arguments has a default, so the Python caller passes each of them, by position or by
// name.
void AddSystemStudy(py::module_& m) {
  SystemClass(m)
      .def("tolerance", &ToleranceOf, py::arg("bounds"), py::arg("coil_bounds"), py::arg("options"))
      .def("optimise", &OptimiseOf, py::arg("options"));
}

}  // namespace tessavar::python
