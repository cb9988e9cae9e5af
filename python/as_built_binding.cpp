// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/as_built_binding.h"

#include <pybind11/stl.h>

#include <oneapi/tbb/task_arena.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "analysis/forces_report.h"
#include "analysis/sample_points.h"
#include "analysis/tolerance_report.h"
#include "python/number_text.h"
#include "python/report_conversion.h"
#include "python/signal_check.h"

namespace tessavar::python {

namespace {

using analysis::kQuantityCount;
using analysis::ToleranceQuantity;

// The finest tolerance of a region, as tessavar-calc's: below it the 80-bit deviation is
// rounding noise.
constexpr long double kFinestTolerance = 1E-17L;

analysis::ToleranceBounds BoundsOf(const py::dict& texts) {
  analysis::ToleranceBounds bounds{};
  for (int q = 0; q < kQuantityCount; ++q) {
    const char* name = analysis::QuantityName(static_cast<ToleranceQuantity>(q));
    if (!texts.contains(name))
      continue;
    const long double bound = NumberOf(texts[name].cast<std::string>());
    if (!std::isfinite(bound) || bound < 0)
      throw py::value_error(std::string("the bound ") + name +
                            " must be a finite number of 0 or more");
    bounds[q] = bound;
  }
  return bounds;
}

analysis::ToleranceStudyOptions StudyOptionsOf(const ComputedDesign& d, const py::dict& o) {
  analysis::ToleranceStudyOptions options;
  options.tolerance = NumberOf(o["tolerance"].cast<std::string>());
  if (!(options.tolerance > 0 && options.tolerance < 1))
    throw py::value_error("tolerance must be a fraction between 0 and 1");
  if (options.tolerance < kFinestTolerance)
    throw py::value_error(
        "tolerance is finer than 1E-17, below which the 80-bit field cannot tell a deviation "
        "from rounding");
  options.samples = o["samples"].cast<std::int64_t>();
  if (options.samples < 1 || options.samples > analysis::kMaxSamplePoints)
    throw py::value_error("samples must be a whole number from 1 to " +
                          std::to_string(analysis::kMaxSamplePoints));
  options.seed = o["seed"].cast<std::uint64_t>();
  options.model = d.Model();
  if (!o["target_ball"].is_none()) {
    const long double r = NumberOf(o["target_ball"].cast<std::string>());
    if (!(r > 0) || !std::isfinite(r))
      throw py::value_error("target_ball must be a radius above 0, m");
    options.targetBall = r;
  }
  options.confidence = NumberOf(o["confidence"].cast<std::string>());
  if (!(options.confidence > 0 && options.confidence < 1))
    throw py::value_error("confidence must be a fraction between 0 and 1");
  options.base = d.Placement().value_or(analysis::DesignErrors{});
  return options;
}

}  // namespace

CoilPlacement PlacementOf(const PlacementTexts& texts) {
  if (!texts)
    return std::nullopt;
  if (texts->size() != 3)
    throw py::value_error("a placement names the coils LOW, CENTER, HIGH");
  analysis::DesignErrors errors;
  for (CoilIndex k : kCoils) {
    const auto& coil = (*texts)[CoilSlot(k)];
    if (!coil)
      continue;
    if (coil->size() != 6)
      throw py::value_error(std::string("the placement of ") + CoilName(k) +
                            " needs dx, dy, dz, rx, ry, rz");
    long double v[6];
    for (int i = 0; i < 6; ++i) {
      v[i] = NumberOf((*coil)[i]);
      if (!std::isfinite(v[i]))
        throw py::value_error(std::string("the placement of ") + CoilName(k) + ": '" + (*coil)[i] +
                              "' is not a finite number");
    }
    errors[k].place = {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  return errors;
}

py::dict ForcesOf(ComputedDesign& d) {
  const analysis::PlacedSource& source = d.Built();
  analysis::ForcesReport report;
  {
    py::gil_scoped_release release;
    report = analysis::ReportForces(d.System(), source);
  }
  return ForcesFields(report);
}

py::dict ToleranceOf(ComputedDesign& d, const py::dict& boundTexts, const py::dict& options) {
  const analysis::ToleranceBounds bounds = BoundsOf(boundTexts);
  analysis::ToleranceStudyOptions o = StudyOptionsOf(d, options);
  const auto threads = options["threads"].cast<std::optional<int>>();
  if (threads && *threads < 1)
    throw py::value_error("threads must be at least 1, not " + std::to_string(*threads));
  d.CentreFieldForDeviation();  // the deviation needs a field at the centre

  // Ctrl+C stops the study within a moment, in any model: every evaluation of the field asks.
  SignalWatch watch;
  o.stop = watch.Request();
  analysis::ToleranceReport report;
  {
    py::gil_scoped_release release;
    tbb::task_arena arena(threads ? *threads : tbb::task_arena::automatic);
    arena.execute([&] { report = analysis::StudyTolerances(d.System(), bounds, o, {}); });
  }
  if (watch.Interrupted() || PyErr_CheckSignals() != 0)
    throw py::error_already_set();
  if (!report.study.complete)
    throw std::runtime_error("the tolerance study stopped before its end");
  return ToleranceFields(report);
}

}  // namespace tessavar::python
