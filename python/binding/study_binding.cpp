// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/study_binding.h"

#include <pybind11/stl.h>

#include <oneapi/tbb/task_arena.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "analysis/field/stop_request.h"
#include "analysis/study/tolerance_report.h"
#include "analysis/study/tolerance_study.h"
#include "commands/options/option_numbers.h"
#include "commands/options/study_options.h"
#include "commands/options/tolerance_options.h"
#include "python/binding/computed_design.h"
#include "python/binding/design_binding.h"
#include "python/binding/report_conversion.h"
#include "python/binding/signal_check.h"
#include "python/binding/thread_limit.h"
#include "text/echo_text.h"

namespace tessavar::python {

namespace py = pybind11;

namespace {

using analysis::kQuantityCount;
using analysis::ToleranceQuantity;

// Runs a tolerance study on a computed design for Python and returns its report as a dict.
// AddStudy attaches one method to the design class. That method reads the bounds and options from
// Python texts, checks them against each other and the design, computes the centre field, and then
// starts the study through Interruptibly. Python objects are read before the worker thread starts
// and the dict is built after it has ended, because the worker runs without the GIL.
analysis::ToleranceBounds BoundsOf(const py::dict& texts) {
  analysis::ToleranceBounds bounds{};
  for (int q = 0; q < kQuantityCount; ++q) {
    const char* name = analysis::QuantityName(static_cast<ToleranceQuantity>(q));
    if (!texts.contains(name))
      continue;
    const auto text = texts[name].cast<std::string>();
    bounds[q] = options::ParseErrorBound(static_cast<ToleranceQuantity>(q), text, name,
                                         name + (" " + Quoted(text)));
  }
  return bounds;
}

analysis::ToleranceStudyOptions StudyOptionsOf(const ComputedDesign& d, const py::dict& o) {
  analysis::ToleranceStudyOptions study;
  study.tolerance = options::ParseTolerance(o["tolerance"].cast<std::string>(), "tolerance");
  study.samples = options::ParseSampleCount(o["samples"].cast<std::string>(), "samples");
  study.seed = options::ParseSeed(o["seed"].cast<std::string>(), "seed");
  study.model = d.Model();
  // None leaves targetBall unset, and ToleranceOf then skips its demand for bounds that can be
  // scaled.
  if (!o["target_ball"].is_none())
    study.targetBall =
        options::ParseTargetBall(o["target_ball"].cast<std::string>(), "target_ball");
  study.confidence = options::ParseConfidence(o["confidence"].cast<std::string>(), "confidence");
  study.base = d.Placement();
  return study;
}

py::dict ToleranceOf(ComputedDesign& d, const py::dict& boundTexts, const py::dict& options) {
  const analysis::ToleranceBounds bounds = BoundsOf(boundTexts);
  analysis::ToleranceStudyOptions o = StudyOptionsOf(d, options);
  if (o.targetBall)
    options::RequireBoundsToScale(bounds, "target_ball",
                                  "dx, dy, dz, rx, ry, rz, a2, b2 and turns");
  if (const auto problem = analysis::BoundsLeavingNoCoil(d.System(), bounds))
    throw py::value_error(*problem);
  // Read here, while the GIL is held: options is a Python dict, which the worker must not touch.
  const std::optional<int> threads = ThreadLimit(options["threads"]);
  d.CentreFieldForDeviation();  // the deviation needs a field at the centre

  // Ctrl+C stops the study within a moment, in any model: every evaluation of the field asks.
  const analysis::ToleranceReport report = Interruptibly([&](const analysis::StopRequest& stop) {
    // The request refers to a flag inside Interruptibly, so o.stop may be called only while that
    // call runs.
    o.stop = stop;
    // Parallel loops started inside this arena use at most the given number of threads; without a
    // limit TBB chooses.
    tbb::task_arena arena(threads ? *threads : tbb::task_arena::automatic);
    analysis::ToleranceReport result;
    arena.execute([&] { result = analysis::StudyTolerances(d.System(), bounds, o, {}); });
    return result;
  });
  // An interrupt by Ctrl+C has already been raised by Interruptibly, so this catches a study that
  // came back incomplete without one.
  if (!report.study.complete)
    throw std::runtime_error("the tolerance study stopped before its end");
  return ToleranceFields(report);
}

}  // namespace

void AddStudy(py::module_& m) {
  DesignClass(m).def("tolerance", &ToleranceOf, py::arg("bounds"), py::arg("options"));
}

}  // namespace tessavar::python
