// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/optimise_binding.h"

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

#include "analysis/design_source.h"
#include "analysis/optimise.h"
#include "analysis/optimise_report.h"
#include "analysis/stop_request.h"
#include "analysis/uniformity.h"
#include "commands/read_inputs.h"
#include "python/computed_design.h"
#include "python/number_text.h"
#include "python/signal_check.h"

namespace py = pybind11;

namespace tessavar::python {

namespace {

using Bounds = std::pair<std::optional<std::string>, std::optional<std::string>>;

// No text means no bound, which differs from the text "0", a bound at zero.
std::optional<long double> LengthOf(const std::optional<std::string>& text) {
  if (!text)
    return std::nullopt;
  return NumberOf(*text);
}

// None for the whole range leaves both sides open, and (None, "0.5") opens only the first. Nothing
// here compares the two sides with each other.
analysis::Range RangeOf(const py::dict& options, const char* key) {
  const auto bounds = options[key].cast<std::optional<Bounds>>();
  if (!bounds)
    return {};
  return {LengthOf(bounds->first), LengthOf(bounds->second)};
}

// Expects a checked dict from the package: each key read here or in RangeOf must be present, even
// where its value is None.
analysis::OptimiseRequest RequestOf(const py::dict& options, bool winding) {
  analysis::OptimiseRequest request;
  const auto objective = options["objective"].cast<std::string>();
  // Only "cube" and "flat" are told apart; any other text selects the ball.
  request.objective = objective == "cube"   ? analysis::Objective::kCube
                      : objective == "flat" ? analysis::Objective::kFlat
                                            : analysis::Objective::kBall;
  request.tolerance = NumberOf(options["tolerance"].cast<std::string>());
  analysis::OuterCoilSettings& space = request.space;
  // Both flags are cleared first, so only the listed coils vary: ["LOW"] leaves varyHigh false,
  // and an empty list leaves both false. Every name but "LOW" counts as the high coil.
  space.varyLow = space.varyHigh = false;
  for (const auto& coil : options["vary"].cast<std::vector<std::string>>())
    (coil == "LOW" ? space.varyLow : space.varyHigh) = true;
  space.asymmetric = options["asymmetric"].cast<bool>();
  space.varyHeight = options["vary_height"].cast<bool>();
  space.shift = RangeOf(options, "shift_range");
  space.a2 = RangeOf(options, "a2_range");
  space.b2 = RangeOf(options, "b2_range");
  space.height = RangeOf(options, "height_range");
  request.evaluations = options["evaluations"].cast<int>();
  request.thinTurnFirst = winding;
  return request;
}

// The start and the optimum both go through here with the same tolerance and model, which makes
// their figures comparable.
analysis::DesignFigures FiguresOf(const CoilSystem& s, long double tolerance,
                                  const analysis::SourceFactory& source) {
  const std::unique_ptr<analysis::FieldSource> field = source(s);
  const analysis::UniformRegion region =
      analysis::FindUniformRegion(*field, tolerance, analysis::LargestMeanSide(s));
  return {region.ballRadius, region.cubeHalfSide, s.B0, s.R, s.P, s.m};
}

// The optimum's texts, as tessavar-calc writes them (WriteInputs).
Texts OptimumTexts(const Texts& start, SourceKind kind, const CoilSystem& startSystem,
                   const CoilSystem& optimum) {
  // The views point into the strings of `start` and copy nothing, so `start` must outlive the call
  // to WriteInputs and hold at least kInputCount texts.
  std::array<std::string_view, kInputCount> views;
  for (int i = 0; i < kInputCount; ++i)
    views[i] = start[i];
  const std::array<std::string, kInputCount> texts =
      WriteInputs(views, startSystem, optimum, kind, U'.');
  return Texts(texts.begin(), texts.end());
}

py::tuple Optimise(const Texts& texts, bool current, int radial, int height,
                   const py::dict& options) {
  const SourceKind kind = current ? skCurrent : skVoltage;
  const analysis::FieldModel model = ModelOfNodes(radial, height);
  // A positive radial node count is what marks the winding model here.
  analysis::OptimiseRequest request = RequestOf(options, radial > 0);
  CoilSystem start;
  CalculateTexts(texts, kind, start);
  const analysis::SourceFactory source = analysis::SourceFactoryOf(model);
  analysis::OptimiseReport report;
  report.objective = options["objective"].cast<std::string>();
  report.tolerance = request.tolerance;
  report.model = source(start)->ModelName();
  Texts optimumTexts;
  // Ctrl+C stops the search within a moment, in any model.
  SignalWatch watch;
  // The request keeps a pointer to `watch`, which is therefore declared outside the block below
  // and outlives the search.
  request.stop = watch.Request();
  {
    py::gil_scoped_release release;
    // These handlers run inside the released scope, still without the GIL. The one for Stopped
    // takes it back because error_already_set fetches the pending Python error; py::value_error
    // carries only a C++ string and needs no GIL when thrown.
    try {
      report.result = analysis::Optimise(start, kind, request, source);
    } catch (const analysis::Stopped&) {
      py::gil_scoped_acquire acquire;
      throw py::error_already_set();  // the KeyboardInterrupt PyErr_CheckSignals raised
    } catch (const std::invalid_argument& e) {
      // Nothing to vary, bounds without a valid design.
      throw py::value_error(e.what());
    }
    optimumTexts = OptimumTexts(texts, kind, start, report.result.optimum);
    // The optimum as a user gets it back: from its texts, through the window's Calculate.
    CoilSystem optimum;
    CalculateTexts(optimumTexts, kind, optimum);
    report.start = FiguresOf(start, request.tolerance, source);
    report.optimum = FiguresOf(optimum, request.tolerance, source);
  }
  if (request.objective != analysis::Objective::kFlat) {
    // The value measured again from the texts must equal the one the search found, to the last
    // bit. This holds only while FiguresOf measures exactly as the search does, so a change to
    // either has to keep them alike. The flat objective is left out, as the figures compared are
    // the ball and the cube.
    const long double again = request.objective == analysis::Objective::kCube
                                  ? report.optimum.cubeHalfSide
                                  : report.optimum.ballRadius;
    if (again != report.result.optimumValue)
      throw RefusedDesignError("the optimum's texts do not give the optimum found");
  }
  // Name and text share the index i, so optimumTexts has to be in reading order.
  for (int i = 0; i < kInputCount; ++i)
    report.texts.emplace_back(InputObjectName(kReadingOrder[i]), optimumTexts[i]);
  return py::make_tuple(optimumTexts, analysis::ReportJson(report));
}

}  // namespace

void AddOptimise(py::module_& m) {
  m.def("optimise", &Optimise, py::arg("texts"), py::arg("current"), py::arg("radial"),
        py::arg("height"), py::arg("options"));
}

}  // namespace tessavar::python
