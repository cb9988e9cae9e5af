// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/report_conversion.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>

#include "analysis/study/tolerance_study.h"
#include "analysis/system/system.h"

namespace tessavar::python {

namespace {

using analysis::BuiltFigures;
using analysis::kQuantityCount;
using analysis::ToleranceQuantity;

// Turns the finished reports of the analyses into Python dicts, lists and float64 arrays, and
// computes next to nothing itself. Each public function builds the dict of one report from small
// shared helpers, so a region, a parameter list or a covariance has the same keys wherever it
// appears. Long double values are narrowed to double on the way out. Parts a report may lack are
// given as None, mostly by setting the key first and replacing it when the part exists. Everything
// here makes Python objects, so the caller must hold the GIL.
constexpr const char* kAxisNames[analysis::kAxisCount] = {"+z", "-z", "+x", "-x", "+y", "-y"};

// The array owns its memory, so it stays valid after the report is gone.
py::array_t<double> VectorArray(const Vector3& v) {
  py::array_t<double> a(3);
  for (int i = 0; i < 3; ++i)
    a.mutable_at(i) = static_cast<double>(v[i]);
  return a;
}

// Rows and columns keep their places: m[0][2] becomes the element [0, 2].
py::array_t<double> MatrixArray(const analysis::Matrix3& m) {
  py::array_t<double> a({3, 3});
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      a.mutable_at(i, j) = static_cast<double>(m[i][j]);
  return a;
}

// A figure that is not finite (no bound within reach) as None.
py::object Figure(long double v) {
  // NaN is caught here as well as both infinities.
  if (!std::isfinite(v))
    return py::none();
  return py::cast(static_cast<double>(v));
}

// A length that is infinite (never exceeded within reach) as None.
py::object Length(long double metres) {
  // Tests for infinity alone, so a NaN would pass through as a float, unlike in Figure.
  if (std::isinf(metres))
    return py::none();
  return py::cast(static_cast<double>(metres));
}

// Walks the table of names and member pointers, so a figure added to kBuiltFigures appears in the
// nominal figures, the sensitivities and the percentiles without a change here.
py::dict BuiltFields(const BuiltFigures& f) {
  py::dict out;
  for (const auto& [name, figure] : analysis::kBuiltFigures)
    out[name] = Figure(f.*figure);
  return out;
}

// Used for both the start and the optimum of a search, which gives the two the same keys to
// compare.
py::dict DesignFields(const analysis::DesignFigures& f) {
  py::dict out;
  out["ball_radius"] = static_cast<double>(f.ballRadius);
  out["cube_half_side"] = static_cast<double>(f.cubeHalfSide);
  out["B0"] = static_cast<double>(f.B0);
  out["R"] = static_cast<double>(f.R);
  out["P"] = static_cast<double>(f.P);
  out["m"] = static_cast<double>(f.m);
  return out;
}

}  // namespace

py::dict ForcesFields(const analysis::ForcesReport& r) {
  py::dict coils;
  for (CoilIndex k : kCoils) {
    // A new dict for each coil: storing it below keeps a reference, so one dict reused for all
    // would show the last coil's values three times.
    py::dict coil;
    coil["force"] = VectorArray(r.forces.coils[k].force);
    coil["torque"] = VectorArray(r.forces.coils[k].torque);
    coils[CoilName(k)] = coil;
  }
  py::dict out;
  out["coils"] = coils;
  out["model"] = r.model;
  out["relative_error"] = static_cast<double>(r.forces.relativeError);
  return out;
}

namespace {

py::dict RegionFields(const analysis::UniformRegion& region) {
  py::dict axis;
  // The names are matched to the distances by index alone, so kAxisNames must follow the order of
  // region.axis.
  for (int a = 0; a < analysis::kAxisCount; ++a)
    axis[kAxisNames[a]] = Length(region.axis[a]);
  py::dict out;
  out["tolerance"] = static_cast<double>(region.tolerance);
  out["ball_radius"] = Length(region.ballRadius);
  out["cube_half_side"] = Length(region.cubeHalfSide);
  out["axis"] = axis;
  out["accuracy"] = static_cast<double>(region.accuracy);
  return out;
}

}  // namespace

py::dict UniformRegionFields(const analysis::UniformityReport& r) {
  // Needs at least one region in the report; further ones would be left out.
  py::dict out = RegionFields(r.regions.front());
  out["model"] = r.model;
  out["model_error"] = static_cast<double>(r.modelError);
  out["gradient"] = MatrixArray(r.gradient);
  return out;
}

py::dict InductanceFields(const analysis::InductanceReport& r) {
  py::array_t<double> matrix({3, 3});
  for (CoilIndex row : kCoils) {
    // The whole matrix is filled, both halves, with CoilSlot giving the row and the column from 0
    // to 2.
    for (CoilIndex column : kCoils)
      matrix.mutable_at(CoilSlot(row), CoilSlot(column)) =
          static_cast<double>(r.matrix.at(row, column));
  }
  py::dict out;
  out["matrix"] = matrix;
  out["series"] = static_cast<double>(r.drive.inductance);
  out["time_constant"] = static_cast<double>(r.drive.timeConstant);
  out["energy"] = static_cast<double>(r.drive.energy);  // 0 J without a current
  out["model"] = r.model;
  return out;
}

namespace {

// The bounds of a tolerance report as tolerance --json gives them: a design's by quantity, a
// system's by coil (those with any bound) and quantity, each times `factor`.
py::dict ToleranceBoundsFields(const analysis::ToleranceReport& r, long double factor) {
  // A bound of 0 means none was given and is left out. The test is on the unscaled bound, so the
  // keys do not depend on `factor`: a bound of 0.002 with the factor 1.5 is given as 0.003.
  auto byQuantity = [factor](const analysis::ToleranceBounds& bounds) {
    py::dict out;
    for (int q = 0; q < kQuantityCount; ++q)
      if (bounds[q] != 0)
        out[analysis::QuantityName(static_cast<ToleranceQuantity>(q))] =
            static_cast<double>(factor * bounds[q]);
    return out;
  };
  if (!r.ofSystem)
    return byQuantity(r.bounds);
  py::dict out;
  for (std::size_t k = 0; k < r.coils.size(); ++k) {
    py::dict coil = byQuantity(r.coilBounds[k]);
    // A coil without any bound gives an empty dict and is skipped.
    if (!coil.empty())
      out[py::str(r.coils[k])] = coil;
  }
  return out;
}

}  // namespace

py::dict ToleranceFields(const analysis::ToleranceReport& r) {
  const analysis::ToleranceStudy& study = r.study;
  py::dict out;
  out["tolerance"] = static_cast<double>(r.tolerance);
  // The factor 1 gives the bounds as they were set; the budget below gives them scaled.
  out["bounds"] = ToleranceBoundsFields(r, 1);
  py::dict nominal = BuiltFields(study.nominal.figures);
  const Vector3& b = study.nominal.b0;
  nominal["b0"] = VectorArray({b.x, b.y, b.z});
  nominal["gradient_matrix"] = MatrixArray(study.nominal.gradient);
  out["nominal"] = nominal;
  py::list sensitivity;
  // One entry for each coil and quantity studied, with the figures at the minus and the plus side
  // of its bound.
  for (const analysis::SensitivityEntry& e : study.sensitivity) {
    py::dict entry;
    // The index picks both the coil's name and its bounds, so r.coils and r.coilBounds must run in
    // the same order.
    entry["coil"] = r.coils[e.index];
    entry["quantity"] = analysis::QuantityName(e.quantity);
    // Taken from coilBounds for a single design too, so that list has to be filled whether or not
    // the report is of a system.
    entry["bound"] = static_cast<double>(r.coilBounds[e.index][e.quantity]);
    entry["minus"] = BuiltFields(e.minus);
    entry["plus"] = BuiltFields(e.plus);
    sensitivity.append(entry);
  }
  out["sensitivity"] = sensitivity;
  out["samples"] = r.samples;
  out["seed"] = r.seed;
  py::dict percentiles;
  for (const auto& [name, figure] : analysis::kBuiltFigures) {
    py::dict p;
    // The places 0, 1 and 2 hold the 5th, 50th and 95th percentile; one that is not finite becomes
    // None.
    p["5"] = Figure(study.percentiles.at[0].*figure);
    p["50"] = Figure(study.percentiles.at[1].*figure);
    p["95"] = Figure(study.percentiles.at[2].*figure);
    percentiles[name] = p;
  }
  out["percentiles"] = percentiles;
  // The key exists even without a budget, so Python code can test it for None.
  out["budget"] = py::none();
  if (study.budget) {
    const analysis::ToleranceBudget& g = *study.budget;
    py::dict budget, alone;
    budget["target_ball"] = static_cast<double>(g.targetBall);
    budget["confidence"] = static_cast<double>(g.confidence);
    budget["reachable"] = g.nominalReaches;
    budget["factor"] = static_cast<double>(g.factor);
    budget["at_search_limit"] = g.factorAtSearchLimit;
    for (int q = 0; q < kQuantityCount; ++q) {
      // A quantity is listed when at least one coil has a bound on it: bounds of 0, 0.001 and 0
      // are enough.
      const bool given = std::any_of(r.coilBounds.begin(), r.coilBounds.end(),
                                     [q](const analysis::ToleranceBounds& c) { return c[q] != 0; });
      if (given)
        alone[analysis::QuantityName(static_cast<ToleranceQuantity>(q))] =
            Figure(g.aloneDeviation[q]);
    }
    budget["bounds"] = ToleranceBoundsFields(r, g.factor);
    budget["alone_deviation"] = alone;
    // Named only if the nominal design reaches the target. Both branches are made py::object
    // because the conditional needs one common type.
    budget["costliest"] =
        g.nominalReaches ? py::object(py::str(analysis::QuantityName(g.costliest))) : py::none();
    out["budget"] = budget;
  }
  out["model"] = r.model;
  // Present for a system only; for a single design the key is missing rather than None.
  if (r.ofSystem)
    out["mu0"] = r.mu0;
  return out;
}

py::dict OptimiseFields(const analysis::OptimiseReport& r) {
  const analysis::OptimiseResult& res = r.result;
  py::dict out;
  out["outcome"] = analysis::OutcomeName(res.outcome);
  out["message"] = res.message;
  out["objective"] = r.objective;
  out["tolerance"] = static_cast<double>(r.tolerance);
  out["model"] = r.model;
  out["method"] = res.method;
  out["stop_reason"] = res.stopReason;
  out["evaluations"] = res.evaluations;
  py::dict texts;
  for (const auto& [name, text] : r.texts)
    texts[py::str(name)] = text;
  out["texts"] = texts;
  py::list variables;
  // Goes by index because StartValue looks up the start of variable i in the result, while the
  // other values come from the variable's own report.
  for (std::size_t i = 0; i < res.variables.size(); ++i) {
    const analysis::VariableReport& v = res.variables[i];
    py::dict variable;
    variable["name"] = v.name;
    variable["start"] = static_cast<double>(analysis::StartValue(res, i));
    variable["optimum"] = static_cast<double>(v.value);
    variable["lower"] = static_cast<double>(v.lower);
    variable["upper"] = static_cast<double>(v.upper);
    variable["distance_from_bounds"] = static_cast<double>(analysis::DistanceFromBounds(v));
    variables.append(variable);
  }
  out["variables"] = variables;
  out["flat"] = py::none();
  // Without flat orders the value stays None. Otherwise entry i of the orders and of both residual
  // lists belongs together, so the residuals must be at least as many as the orders.
  if (!res.flatOrders.empty()) {
    py::dict flat;
    py::list start, optimum;
    for (std::size_t i = 0; i < res.flatOrders.size(); ++i) {
      start.append(static_cast<double>(res.startResiduals[i]));
      optimum.append(static_cast<double>(res.optimumResiduals[i]));
    }
    flat["orders"] = res.flatOrders;
    flat["start_residuals"] = start;
    flat["optimum_residuals"] = optimum;
    out["flat"] = flat;
  }
  out["start"] = DesignFields(r.start);
  out["optimum"] = DesignFields(r.optimum);
  return out;
}

namespace {

// Shared by the fit and the plan, so their parameters can be read by the same Python code.
py::list ParameterFields(const std::vector<analysis::FittedParameter>& parameters) {
  py::list out;
  for (const analysis::FittedParameter& p : parameters) {
    py::dict parameter;
    parameter["label"] = p.parameter.Label();
    parameter["kind"] = std::string(analysis::FitParameterKindName(p.parameter.kind));
    parameter["owner"] = p.parameter.owner;
    parameter["component"] = p.parameter.component;
    parameter["unit"] = p.parameter.unit;
    parameter["nominal"] = static_cast<double>(p.parameter.nominal);
    parameter["scale"] = static_cast<double>(p.parameter.scale);
    parameter["value"] = static_cast<double>(p.value);
    // None when the parameter has no uncertainty, which keeps it apart from an uncertainty of 0.
    parameter["uncertainty"] =
        p.uncertainty ? py::object(py::float_(static_cast<double>(*p.uncertainty))) : py::none();
    out.append(parameter);
  }
  return out;
}

py::array_t<double> CovarianceArray(const std::vector<long double>& covariance, std::size_t p) {
  const auto n = static_cast<py::ssize_t>(p);
  py::array_t<double> a({n, n});
  // The covariance is stored flat, row by row, and must hold p * p values: with p = 3 the element
  // [1, 2] is read from place 1 * 3 + 2 = 5.
  for (std::size_t i = 0; i < p; ++i)
    for (std::size_t j = 0; j < p; ++j)
      a.mutable_at(i, j) = static_cast<double>(covariance[i * p + j]);
  return a;
}

py::list CorrelationFields(const std::vector<analysis::StrongCorrelation>& correlations,
                           const std::vector<analysis::FittedParameter>& parameters) {
  py::list out;
  // The pair is stored as two indices into `parameters`, so this must be the list the correlations
  // were computed for; Python gets the labels instead.
  for (const analysis::StrongCorrelation& c : correlations)
    out.append(py::make_tuple(parameters[c.first].parameter.Label(),
                              parameters[c.second].parameter.Label(),
                              static_cast<double>(c.correlation)));
  return out;
}

py::object OptionalRegion(const std::optional<analysis::UniformRegion>& region) {
  return region ? py::object(RegionFields(*region)) : py::none();
}

}  // namespace

py::dict FitFields(const analysis::FitReport& r, const py::tuple& fitted) {
  py::dict out;
  out["parameters"] = ParameterFields(r.parameters);
  out["covariance"] = CovarianceArray(r.covariance, r.parameters.size());
  out["correlations"] = CorrelationFields(r.correlations, r.parameters);
  out["undetermined"] = r.undetermined;
  py::list residuals, chi2, rms;
  // The three lists grow together, so entry i of residuals, set_chi2 and rms describes the same
  // set.
  for (const analysis::SetResidual& set : r.sets) {
    // One row per measured point and one column per field component; the sets may differ in
    // length, hence a list of arrays.
    py::array_t<double> values({static_cast<py::ssize_t>(set.residuals.size()), py::ssize_t{3}});
    for (std::size_t i = 0; i < set.residuals.size(); ++i)
      for (int c = 0; c < 3; ++c)
        values.mutable_at(i, c) = static_cast<double>(set.residuals[i][c]);
    residuals.append(values);
    chi2.append(static_cast<double>(set.chi2));
    rms.append(static_cast<double>(set.rms));
  }
  out["residuals"] = residuals;
  out["set_chi2"] = chi2;
  out["rms"] = rms;
  out["chi2"] = static_cast<double>(r.chi2);
  out["values"] = r.values;
  out["dof"] = r.degreesOfFreedom;
  out["reduced_chi2"] = static_cast<double>(r.sigma.reducedChi2);
  out["sigma_rescaled"] = r.sigma.rescaled;
  out["converged"] = r.converged;
  out["iterations"] = r.iterations;
  out["solver_message"] = r.solverMessage;
  out["system"] = fitted;
  out["region"] = py::none();
  if (r.region) {
    py::dict region;
    region["tolerance"] = static_cast<double>(r.region->tolerance);
    // Either region can be None on its own, even when the comparison was asked for.
    region["nominal"] = OptionalRegion(r.region->nominal);
    region["fitted"] = OptionalRegion(r.region->fitted);
    out["region"] = region;
  }
  out["drive"] = py::none();
  if (r.drive) {
    py::dict drive, currents;
    // Current c belongs to circuit c of the fitted system, which supplies the name used as the
    // key.
    for (std::size_t c = 0; c < r.drive->currents.size(); ++c)
      currents[py::str(r.fitted.circuits[c].name)] = static_cast<double>(r.drive->currents[c]);
    drive["target"] = VectorArray(r.drive->target);
    drive["reached"] = VectorArray(r.drive->reached);
    drive["exact"] = r.drive->exact;
    drive["currents"] = currents;
    out["drive"] = drive;
  }
  out["model"] = r.model;
  out["mu0"] = std::string(analysis::MagneticConstantName(r.mu0));
  return out;
}

// Uses the keys of FitFields where the two reports overlap, and has no residuals, chi2 or fitted
// system.
py::dict PlanFields(const analysis::PlanReport& r) {
  py::dict out;
  out["parameters"] = ParameterFields(r.parameters);
  out["covariance"] = CovarianceArray(r.covariance, r.parameters.size());
  out["correlations"] = CorrelationFields(r.correlations, r.parameters);
  out["undetermined"] = r.undetermined;
  out["values"] = r.values;
  out["dof"] = r.degreesOfFreedom;
  out["model"] = r.model;
  out["mu0"] = std::string(analysis::MagneticConstantName(r.mu0));
  return out;
}

}  // namespace tessavar::python
