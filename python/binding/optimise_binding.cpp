// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/optimise_binding.h"

#include <pybind11/stl.h>

#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/field/design_source.h"
#include "analysis/field/stop_request.h"
#include "analysis/study/optimise.h"
#include "analysis/study/optimise_report.h"
#include "commands/options/optimise_options.h"
#include "commands/options/tolerance_options.h"
#include "commands/read_inputs.h"
#include "python/binding/computed_design.h"
#include "python/binding/report_conversion.h"
#include "python/binding/signal_check.h"

namespace py = pybind11;

namespace tessavar::python {

namespace {

using Bounds = std::pair<std::optional<std::string>, std::optional<std::string>>;

// Runs the search for better outer coils on behalf of Python and returns the texts of the optimum
// beside the report of the search. Optimise turns the option dict into a request, calculates the
// start design from its texts and then searches under a stop request. The search gets a callback
// that writes an optimum as texts and calculates those texts again, so the design reported is one
// the user can reproduce. The texts kept by that callback are the ones handed back.
analysis::Range RangeOf(const py::dict& options, const char* key) {
  const auto bounds = options[key].cast<std::optional<Bounds>>();
  // None stands for no range and gives a default Range; a pair may still leave either end as None.
  if (!bounds)
    return {};
  return options::RangeOfEnds(bounds->first, bounds->second, key);
}

analysis::OptimiseRequest RequestOf(const py::dict& options, bool winding) {
  analysis::OptimiseRequest request;
  request.objective =
      options::ObjectiveNamed(options["objective"].cast<std::string>(), "objective");
  request.tolerance =
      options::ParseTolerance(options["tolerance"].cast<std::string>(), "tolerance");
  analysis::OuterCoilSettings& space = request.space;
  // Both flags are cleared first, so a coil varies because the list names it: ["LOW"] sets varyLow
  // alone. Any other name counts as the high coil, which relies on the names having been checked
  // by the package.
  space.varyLow = space.varyHigh = false;
  for (const auto& coil : options["vary"].cast<std::vector<std::string>>())
    (coil == "LOW" ? space.varyLow : space.varyHigh) = true;
  space.asymmetric = options["asymmetric"].cast<bool>();
  space.varyHeight = options["vary_height"].cast<bool>();
  space.shift = RangeOf(options, "shift_range");
  space.a2 = RangeOf(options, "a2_range");
  space.b2 = RangeOf(options, "b2_range");
  space.height = RangeOf(options, "height_range");
  // Whether a range was given is read from the option itself, as RangeOf returns a Range for None
  // too.
  options::CheckHeightBounds(!options["height_range"].is_none(), space.varyHeight, "height_range",
                             "vary_height");
  request.evaluations =
      options::ParseEvaluations(options["evaluations"].cast<std::string>(), "evaluations");
  request.thinTurnFirst = winding;
  return request;
}

// The optimum's texts, as tessavar-calc writes them (WriteInputs).
Texts OptimumTexts(const Texts& start, SourceKind kind, const CoilSystem& startSystem,
                   const CoilSystem& optimum) {
  // The views point into the texts of `start` without copying them, so `start` must hold
  // kInputCount texts and outlive the call of WriteInputs.
  std::array<std::string_view, kInputCount> views;
  for (int i = 0; i < kInputCount; ++i)
    views[i] = start[i];
  const std::array<std::string, kInputCount> texts =
      WriteInputs(views, startSystem, optimum, kind, U'.');
  return Texts(texts.begin(), texts.end());
}

py::tuple Optimise(const Texts& texts, bool current, int radial, int height,
                   const py::dict& options) {
  const SourceKind kind = KindOf(current);
  const analysis::FieldModel model = ModelOfNodes(radial, height);
  analysis::OptimiseRequest request = RequestOf(options, radial > 0);
  CoilSystem start;
  CalculateTexts(texts, kind, start);
  Texts optimumTexts;
  // The optimum as a user gets it back: from its texts, through the window's Calculate.
  const analysis::OptimumRoundTrip roundTrip = [&](const CoilSystem& optimum) {
    // Captured by reference and overwritten at each call, so the tuple returned below carries the
    // texts of the last round trip.
    optimumTexts = OptimumTexts(texts, kind, start, optimum);
    analysis::OptimumTexts back;
    for (int i = 0; i < kInputCount; ++i)
      back.texts.emplace_back(InputObjectName(kReadingOrder[i]), optimumTexts[i]);
    CalculateTexts(optimumTexts, kind, back.system);
    return back;
  };
  RequireCentreField(*analysis::MakeFieldSource(model, start));
  analysis::OptimiseReport report;
  // Ctrl+C stops the search and the figures within a moment, in any model.
  report = Interruptibly([&](const analysis::StopRequest& stop) {
    // The stop request exists only inside this callable, so it joins the request here.
    request.stop = stop;
    try {
      return analysis::OptimiseDesign(start, kind, request, model, roundTrip);
    } catch (const std::invalid_argument& e) {
      // Nothing to vary, bounds without a valid design.
      throw py::value_error(e.what());
    } catch (const analysis::OptimumTextsMismatch&) {
      throw RefusedDesignError("the optimum's texts do not give the optimum found");
    }
  });
  // The conversion makes Python objects, so it waits until Interruptibly has returned.
  return py::make_tuple(optimumTexts, OptimiseFields(report));
}

}  // namespace

void AddOptimise(py::module_& m) {
  m.def("optimise", &Optimise, py::arg("texts"), py::arg("current"), py::arg("radial"),
        py::arg("height"), py::arg("options"));
}

}  // namespace tessavar::python
