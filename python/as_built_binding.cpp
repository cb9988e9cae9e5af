// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/as_built_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <oneapi/tbb/task_arena.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "analysis/forces.h"
#include "analysis/sample_points.h"
#include "analysis/tolerance_study.h"
#include "python/number_text.h"
#include "python/signal_check.h"

namespace tessavar::python {

namespace {

using analysis::BuiltFigures;
using analysis::kQuantityCount;
using analysis::ToleranceQuantity;

// The finest tolerance of a region, as tessavar-calc's: below it the 80-bit deviation is
// rounding noise.
constexpr long double kFinestTolerance = 1E-17L;

// Python gets ordinary doubles, so each 80-bit component is rounded to 53 bits here, on the way
// out.
py::array_t<double> VectorArray(const Vector3& v) {
  py::array_t<double> a(3);
  for (int i = 0; i < 3; ++i)
    a.mutable_at(i) = static_cast<double>(v[i]);
  return a;
}

// A figure as JSON gives it: None where it is not finite (no bound within reach).
py::object Figure(long double v) {
  if (!std::isfinite(v))
    return py::none();
  return py::cast(static_cast<double>(v));
}

// Walks the table of names and member pointers in kBuiltFigures, so every dict of figures has the
// same keys in the same order, and a figure added to the table shows up without a change here.
py::dict FiguresDict(const BuiltFigures& f) {
  py::dict out;
  for (const auto& [name, figure] : analysis::kBuiltFigures)
    out[name] = Figure(f.*figure);
  return out;
}

// Fills the bounds in quantity order from the number texts. A quantity missing from the dict keeps
// the 0 of the value initialisation, which StudyDict later treats as no bound.
analysis::ToleranceBounds BoundsOf(const py::dict& texts) {
  analysis::ToleranceBounds bounds{};
  for (int q = 0; q < kQuantityCount; ++q) {
    const char* name = analysis::QuantityName(static_cast<ToleranceQuantity>(q));
    if (!texts.contains(name))
      continue;
    const long double bound = NumberOf(texts[name].cast<std::string>());
    // The finiteness test is needed beside the sign test: infinity and NaN both pass `bound < 0`
    // as false.
    if (!std::isfinite(bound) || bound < 0)
      throw py::value_error(std::string("the bound ") + name +
                            " must be a finite number of 0 or more");
    bounds[q] = bound;
  }
  return bounds;
}

// Reads each option by its key, so a missing key raises Python's KeyError; only target_ball may be
// None, which leaves targetBall at its default. The model and the placement come from the design,
// not from the dict.
analysis::ToleranceStudyOptions StudyOptionsOf(const ComputedDesign& d, const py::dict& o) {
  analysis::ToleranceStudyOptions options;
  options.tolerance = NumberOf(o["tolerance"].cast<std::string>());
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(options.tolerance > 0 && options.tolerance < 1))
    throw py::value_error("tolerance must be a fraction between 0 and 1");
  // Comes after the range test, so that 0 or a negative value is refused for its range and not as
  // too fine. 1E-17 itself passes; 9E-18 does not.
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
  options.base = d.Placement();
  return options;
}

// Lays out the finished study as nested dicts. It creates Python objects throughout, so it must
// run with the GIL held.
py::dict StudyDict(const analysis::ToleranceStudy& study, const analysis::ToleranceBounds& bounds,
                   const analysis::ToleranceStudyOptions& o, const std::string& model) {
  py::dict out;
  out["tolerance"] = static_cast<double>(o.tolerance);
  py::dict given;
  // A bound of 0 is left out, whether it was absent from the input or given as 0.
  for (int q = 0; q < kQuantityCount; ++q)
    if (bounds[q] != 0)
      given[analysis::QuantityName(static_cast<ToleranceQuantity>(q))] =
          static_cast<double>(bounds[q]);
  out["bounds"] = given;
  py::dict nominal = FiguresDict(study.nominal.figures);
  const Vector3& b = study.nominal.b0;
  nominal["b0"] = VectorArray({b.x, b.y, b.z});
  py::array_t<double> gradient({3, 3});
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      gradient.mutable_at(i, j) = static_cast<double>(study.nominal.gradient[i][j]);
  nominal["gradient_matrix"] = gradient;
  out["nominal"] = nominal;
  py::list sensitivity;
  for (const analysis::SensitivityEntry& e : study.sensitivity) {
    py::dict entry;
    entry["coil"] = CoilName(e.coil);
    entry["quantity"] = analysis::QuantityName(e.quantity);
    entry["bound"] = static_cast<double>(bounds[e.quantity]);
    entry["minus"] = FiguresDict(e.minus);
    entry["plus"] = FiguresDict(e.plus);
    sensitivity.append(entry);
  }
  out["sensitivity"] = sensitivity;
  out["samples"] = o.samples;
  out["seed"] = o.seed;
  py::dict percentiles;
  // The three slots of `at` hold the 5th, 50th and 95th percentiles in that order; a percentile
  // that is not finite becomes None through Figure.
  for (const auto& [name, figure] : analysis::kBuiltFigures) {
    py::dict p;
    p["5"] = Figure(study.percentiles.at[0].*figure);
    p["50"] = Figure(study.percentiles.at[1].*figure);
    p["95"] = Figure(study.percentiles.at[2].*figure);
    percentiles[name] = p;
  }
  out["percentiles"] = percentiles;
  // Without a budget in the study the key is absent from the result, not None.
  if (study.budget) {
    const analysis::ToleranceBudget& g = *study.budget;
    py::dict budget, scaled, alone;
    budget["target_ball"] = static_cast<double>(g.targetBall);
    budget["confidence"] = static_cast<double>(g.confidence);
    budget["reachable"] = g.nominalReaches;
    budget["factor"] = static_cast<double>(g.factor);
    for (int q = 0; q < kQuantityCount; ++q) {
      if (bounds[q] == 0)
        continue;
      const char* name = analysis::QuantityName(static_cast<ToleranceQuantity>(q));
      // The bound scaled by the common factor: a factor of 0.5 turns a bound of 0.002 into 0.001.
      scaled[name] = static_cast<double>(g.factor * bounds[q]);
      alone[name] = Figure(g.aloneDeviation[q]);
    }
    budget["bounds"] = scaled;
    budget["alone_deviation"] = alone;
    // The costliest quantity is named only when the nominal design reaches the target. The cast to
    // py::object gives both arms of the conditional one type.
    budget["costliest"] =
        g.nominalReaches ? py::object(py::str(analysis::QuantityName(g.costliest))) : py::none();
    out["budget"] = budget;
  }
  out["model"] = model;
  return out;
}

}  // namespace

// Turns the texts into a placement. No texts at all, or None for a coil, leaves the default
// placement of CoilsAsBuilt.
analysis::CoilsAsBuilt PlacementOf(const PlacementTexts& texts) {
  if (!texts)
    return {};
  // Checked before the loop, which indexes the vector by coil slot.
  if (texts->size() != 3)
    throw py::value_error("a placement names the coils LOW, CENTER, HIGH");
  analysis::CoilsAsBuilt built;
  for (CoilIndex k : kCoils) {
    const auto& coil = (*texts)[CoilSlot(k)];
    if (!coil)
      continue;
    // All six texts are required, since the loop below reads indices 0 to 5 unconditionally.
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
    built[k].place = {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  return built;
}

// Computes with the GIL released and builds the dicts only once it is held again.
py::dict ForcesOf(ComputedDesign& d) {
  // Built() creates its source on first use, so it is called here while the GIL is still held; the
  // design keeps ownership, and the reference stays valid for the call.
  const analysis::PlacedSource& source = d.Built();
  analysis::ForceResult r;
  {
    // Lets other Python threads run during the computation; nothing in this block may touch a
    // Python object.
    py::gil_scoped_release release;
    r = analysis::CoilForces(source);
  }
  py::dict coils;
  for (CoilIndex k : kCoils) {
    py::dict coil;
    coil["force"] = VectorArray(r.coils[k].force);
    coil["torque"] = VectorArray(r.coils[k].torque);
    coils[CoilName(k)] = coil;
  }
  py::dict out;
  out["coils"] = coils;
  out["model"] = source.ModelName();
  out["relative_error"] = static_cast<double>(r.relativeError);
  return out;
}

// Reads and checks every input before the long run, so a bad option fails at once. The study then
// runs without the GIL, and signals are dealt with before its result is used.
py::dict ToleranceOf(ComputedDesign& d, const py::dict& boundTexts, const py::dict& options) {
  const analysis::ToleranceBounds bounds = BoundsOf(boundTexts);
  analysis::ToleranceStudyOptions o = StudyOptionsOf(d, options);
  // None means no limit was asked for and leaves the number of threads to TBB.
  const auto threads = options["threads"].cast<std::optional<int>>();
  if (threads && *threads < 1)
    throw py::value_error("threads must be at least 1, not " + std::to_string(*threads));
  // Called for its exception alone; the returned field is not used.
  d.CentreFieldForDeviation();  // the deviation needs a field at the centre

  // Ctrl+C stops the study within a moment, in any model: every evaluation of the field asks.
  SignalWatch watch;
  o.stop = watch.Request();
  analysis::ToleranceStudy study;
  {
    py::gil_scoped_release release;
    tbb::task_arena arena(threads ? *threads : tbb::task_arena::automatic);
    // execute() returns only when the study is done, so capturing the locals by reference is
    // sound; the arena caps the threads that TBB work started inside it can use.
    arena.execute([&] { study = analysis::RunToleranceStudy(d.System(), bounds, o, {}); });
  }
  // The GIL is held again here, as PyErr_CheckSignals requires. That call also catches a signal
  // that came after the study's last look, and leaves the Python exception set for
  // error_already_set to carry.
  if (watch.Interrupted() || PyErr_CheckSignals() != 0)
    throw py::error_already_set();
  // Tested after the signals, so that an interrupted study surfaces as the interrupt and not as
  // this error.
  if (!study.complete)
    throw std::runtime_error("the tolerance study stopped before its end");
  return StudyDict(study, bounds, o, d.Built().ModelName());
}

}  // namespace tessavar::python
