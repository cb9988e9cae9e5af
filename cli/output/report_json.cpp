// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output/report_json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "analysis/study/tolerance_study.h"
#include "cli/output/system_notes.h"

namespace tessavar::cli {

namespace {

using Json = nlohmann::ordered_json;
using analysis::BuiltFigures;
using analysis::kQuantityCount;
using analysis::ToleranceQuantity;

// Turns analysis reports into JSON text, one object per call with a newline at its end. The public
// functions fill an ordered_json, which keeps keys in the order of insertion, so the order of the
// statements is the order of the output. The small helpers convert vectors, matrices and figures,
// narrowing long double to double on the way. The uniformity reports are built by one shared
// function, and the bounds of a tolerance report by another, which serves both the given and the
// scaled bounds.
constexpr const char* kAxisNames[analysis::kAxisCount] = {"+z", "-z", "+x", "-x", "+y", "-y"};

// Three bare numbers in braces make a JSON array; the library makes an object only of pairs that
// begin with a string.
Json JsonVector(const Vector3& v) {
  return {static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2])};
}

// Each row becomes an inner array, so the element in row i and column j is read as [i][j].
Json JsonMatrix(const analysis::Matrix3& m) {
  Json rows = Json::array();
  for (const Vector3& row : m)
    rows.push_back(JsonVector(row));
  return rows;
}

// A figure that is not finite (a length never exceeded within reach) as null.
Json JsonNumber(long double v) {
  // Catches NaN as well as both infinities, while JsonLength tests for infinity alone.
  if (!std::isfinite(v))
    return nullptr;
  return static_cast<double>(v);
}

// A length that is infinite (never exceeded within reach) as null.
Json JsonLength(long double metres) {
  if (std::isinf(metres))
    return nullptr;
  return static_cast<double>(metres);
}

// kBuiltFigures pairs a key with a pointer to a member, so an entry added to that table appears
// here and in the percentiles of ToleranceJson without a change to either.
Json JsonFigures(const BuiltFigures& f) {
  Json out;
  for (const auto& [name, figure] : analysis::kBuiltFigures)
    out[name] = JsonNumber(f.*figure);
  return out;
}

// Unlike JsonFigures, this spells out its keys. They are case-sensitive: "B0" here, but "b0" in
// SystemOptimiseJson.
Json FiguresJson(const analysis::DesignFigures& f) {
  return {{"ball_radius", static_cast<double>(f.ballRadius)},
          {"cube_half_side", static_cast<double>(f.cubeHalfSide)},
          {"B0", static_cast<double>(f.B0)},
          {"R", static_cast<double>(f.R)},
          {"P", static_cast<double>(f.P)},
          {"m", static_cast<double>(f.m)}};
}

}  // namespace

std::string ForcesJson(const analysis::ForcesReport& r) {
  Json out;
  out["coils"] = Json::object();
  for (CoilIndex k : kCoils) {
    out["coils"][CoilName(k)] = {{"force", JsonVector(r.forces.coils[k].force)},
                                 {"torque", JsonVector(r.forces.coils[k].torque)}};
  }
  out["model"] = r.model;
  out["relative_error"] = static_cast<double>(r.forces.relativeError);
  return out.dump() + "\n";
}

// Returns a JSON value and not text, so that a caller can nest it in a larger object. Lengths that
// are infinite become null, while the tolerance and the accuracy are cast directly.
nlohmann::ordered_json UniformRegionJson(const analysis::UniformRegion& region) {
  Json entry;
  entry["tolerance"] = static_cast<double>(region.tolerance);
  entry["ball_radius"] = JsonLength(region.ballRadius);
  entry["cube_half_side"] = JsonLength(region.cubeHalfSide);
  entry["axis"] = Json::object();
  // The key is taken from kAxisNames by the index of the length, so both must list the directions
  // in the same order.
  for (int a = 0; a < analysis::kAxisCount; ++a)
    entry["axis"][kAxisNames[a]] = JsonLength(region.axis[a]);
  entry["accuracy"] = static_cast<double>(region.accuracy);
  return entry;
}

namespace {

// Holds what a design's and a system's uniformity reports have in common, still open for further
// keys before it is turned into text.
Json UniformityObject(const analysis::UniformityReport& r, bool withModel) {
  Json out;
  out["tolerances"] = Json::array();
  for (const analysis::UniformRegion& region : r.regions)
    out["tolerances"].push_back(UniformRegionJson(region));
  out["gradient"] = JsonMatrix(r.gradient);
  // Without the model both keys are left out altogether; they are not written as null.
  if (withModel) {
    out["model"] = r.model;
    out["model_error"] = static_cast<double>(r.modelError);
  }
  return out;
}

}  // namespace

std::string UniformityJson(const analysis::UniformityReport& r, bool withModel) {
  return UniformityObject(r, withModel).dump() + "\n";
}

std::string SystemUniformityJson(const analysis::UniformityReport& r, bool withModel,
                                 const analysis::System& system,
                                 const std::optional<analysis::TargetDrive>& drive) {
  Json out = UniformityObject(r, withModel);
  // The notes have to be added before dump, and they follow the shared keys.
  AddSystemNotes(out, system, drive);
  return out.dump() + "\n";
}

std::string InductanceJson(const analysis::InductanceReport& r) {
  Json out;
  out["matrix"] = Json::array();
  // Rows and columns both follow kCoils. The matrix carries no coil names, so a reader depends on
  // this order.
  for (CoilIndex row : kCoils) {
    Json line = Json::array();
    for (CoilIndex column : kCoils)
      line.push_back(static_cast<double>(r.matrix.at(row, column)));
    out["matrix"].push_back(line);
  }
  out["series"] = static_cast<double>(r.drive.inductance);
  out["time_constant"] = static_cast<double>(r.drive.timeConstant);
  out["energy"] = static_cast<double>(r.drive.energy);
  out["model"] = r.model;
  return out.dump() + "\n";
}

std::string SystemForcesJson(const analysis::SystemForcesReport& r,
                             const std::optional<analysis::TargetDrive>& drive) {
  Json out;
  // Starts as an empty object, so that a system without coils gives {} and not null.
  out["coils"] = Json::object();
  // The names, the forces and the currents are parallel lists read with one index. The name is the
  // key, so a repeated name would overwrite the earlier entry.
  for (std::size_t k = 0; k < r.coils.size(); ++k) {
    out["coils"][r.coils[k]] = {{"force", JsonVector(r.forces.coils[k].force)},
                                {"torque", JsonVector(r.forces.coils[k].torque)},
                                {"current", static_cast<double>(r.currents[k])}};
  }
  out["model"] = r.model;
  out["mu0"] = std::string(analysis::MagneticConstantName(r.mu0));
  out["relative_error"] = static_cast<double>(r.forces.relativeError);
  if (drive)
    out["target_field"] = DriveJson(*drive);
  // The first three arguments are dump's defaults, one line without escaping to ASCII. The last
  // replaces bytes that are not valid UTF-8, for example in a coil name, with U+FFFD, where the
  // default handler would throw.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string SystemInductanceJson(const analysis::SystemInductanceReport& r) {
  Json out;
  out["coils"] = r.coils;
  out["matrix"] = Json::array();
  for (const std::vector<long double>& row : r.matrix) {
    Json line = Json::array();
    for (long double henry : row)
      line.push_back(static_cast<double>(henry));
    out["matrix"].push_back(line);
  }
  out["circuits"] = Json::object();
  for (std::size_t c = 0; c < r.circuits.size(); ++c) {
    const analysis::CircuitInductance& f = r.circuits[c];
    Json mutual = Json::object();
    // A circuit's own entry is skipped because it is given as "self": of circuits a, b and c, b
    // lists a and c.
    for (std::size_t d = 0; d < r.circuits.size(); ++d)
      if (d != c)
        mutual[r.circuits[d].name] = static_cast<double>(r.circuitMatrix[c][d]);
    out["circuits"][f.name] = {{"self", static_cast<double>(f.self)},
                               {"mutual", mutual},
                               {"resistance", static_cast<double>(f.resistance)},
                               {"time_constant", JsonNumber(f.timeConstant)}};
  }
  out["model"] = r.model;
  out["mu0"] = std::string(analysis::MagneticConstantName(r.mu0));
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string SystemBudgetJson(const analysis::SystemBudgetReport& r,
                             const std::optional<analysis::TargetDrive>& drive) {
  Json out;
  out["circuits"] = Json::object();
  for (const analysis::CircuitBudget& b : r.circuits) {
    out["circuits"][b.name] = {{"current", static_cast<double>(b.current)},
                               {"wire_length", static_cast<double>(b.wireLength)},
                               {"resistance", static_cast<double>(b.resistance)},
                               {"voltage", static_cast<double>(b.voltage)},
                               {"power", static_cast<double>(b.power)},
                               {"mass", static_cast<double>(b.mass)},
                               {"inductance", static_cast<double>(b.inductance)},
                               {"time_constant", JsonNumber(b.timeConstant)}};
  }
  out["model"] = r.model;
  out["mu0"] = std::string(analysis::MagneticConstantName(r.mu0));
  if (drive)
    out["target_field"] = DriveJson(*drive);
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {

// The bounds of a tolerance report as its JSON gives them: a design's by quantity, a system's by
// coil (those with any bound) and quantity, each times `factor`.
Json ToleranceBoundsJson(const analysis::ToleranceReport& r, long double factor) {
  // A bound of zero counts as not given and is left out, so 0, 0.001, 0 gives one key. The result
  // is {} when no quantity has a bound.
  auto byQuantity = [factor](const analysis::ToleranceBounds& bounds) {
    Json out = Json::object();
    for (int q = 0; q < kQuantityCount; ++q)
      if (bounds[q] != 0)
        out[analysis::QuantityName(static_cast<ToleranceQuantity>(q))] =
            static_cast<double>(factor * bounds[q]);
    return out;
  };
  // A design has one set of bounds and returns it directly, without a level for the coils.
  if (!r.ofSystem)
    return byQuantity(r.bounds);
  Json out = Json::object();
  for (std::size_t k = 0; k < r.coils.size(); ++k) {
    Json coil = byQuantity(r.coilBounds[k]);
    // The empty object marks a coil without bounds, which is then left out as well.
    if (!coil.empty())
      out[r.coils[k]] = coil;
  }
  return out;
}

}  // namespace

std::string ToleranceJson(const analysis::ToleranceReport& r) {
  const analysis::ToleranceStudy& study = r.study;
  Json out;
  out["tolerance"] = static_cast<double>(r.tolerance);
  out["bounds"] = ToleranceBoundsJson(r, 1);
  Json nominal = JsonFigures(study.nominal.figures);
  const Vector3& b = study.nominal.b0;
  nominal["b0"] = {static_cast<double>(b.x), static_cast<double>(b.y), static_cast<double>(b.z)};
  nominal["gradient_matrix"] = JsonMatrix(study.nominal.gradient);
  out["nominal"] = nominal;
  out["sensitivity"] = Json::array();
  // The index of an entry selects the coil's name and its bounds alike. coilBounds is read here
  // whether or not the report is of a system, so a design with entries needs it filled too.
  for (const analysis::SensitivityEntry& e : study.sensitivity) {
    out["sensitivity"].push_back({{"coil", r.coils[e.index]},
                                  {"quantity", analysis::QuantityName(e.quantity)},
                                  {"bound", static_cast<double>(r.coilBounds[e.index][e.quantity])},
                                  {"minus", JsonFigures(e.minus)},
                                  {"plus", JsonFigures(e.plus)}});
  }
  out["samples"] = r.samples;
  out["seed"] = r.seed;
  out["percentiles"] = Json::object();
  // The three sets of percentiles must be stored in the order 5, 50, 95. Each key collects the
  // same member from all three, so a figure's spread stands together.
  for (const auto& [name, figure] : analysis::kBuiltFigures) {
    out["percentiles"][name] = {{"5", JsonNumber(study.percentiles.at[0].*figure)},
                                {"50", JsonNumber(study.percentiles.at[1].*figure)},
                                {"95", JsonNumber(study.percentiles.at[2].*figure)}};
  }
  if (study.budget) {
    const analysis::ToleranceBudget& g = *study.budget;
    Json budget;
    budget["target_ball"] = static_cast<double>(g.targetBall);
    budget["confidence"] = static_cast<double>(g.confidence);
    budget["reachable"] = g.nominalReaches;
    budget["factor"] = static_cast<double>(g.factor);
    budget["at_search_limit"] = g.factorAtSearchLimit;
    // The same bounds as at the top level, now scaled: a bound of 0.002 with a factor of 1.5 is
    // written as 0.003.
    budget["bounds"] = ToleranceBoundsJson(r, g.factor);
    budget["alone_deviation"] = Json::object();
    for (int q = 0; q < kQuantityCount; ++q) {
      // One coil with a bound other than zero is enough for the quantity to be listed, even if the
      // other coils have none.
      const bool given = std::any_of(r.coilBounds.begin(), r.coilBounds.end(),
                                     [q](const analysis::ToleranceBounds& c) { return c[q] != 0; });
      if (given)
        budget["alone_deviation"][analysis::QuantityName(static_cast<ToleranceQuantity>(q))] =
            JsonNumber(g.aloneDeviation[q]);
    }
    // When the nominal system does not reach the target, no quantity is named and the key is null.
    // The explicit Json gives both branches of the conditional a common type.
    budget["costliest"] = g.nominalReaches ? Json(analysis::QuantityName(g.costliest)) : nullptr;
    out["budget"] = budget;
  }
  out["model"] = r.model;
  if (r.ofSystem)
    out["mu0"] = r.mu0;
  return out.dump() + "\n";
}

std::string SystemOptimiseJson(const analysis::SystemOptimiseReport& r) {
  const analysis::SystemOptimiseResult& res = r.result;
  // The start and the optimum share this function, so their keys match. A length that is not
  // finite becomes null.
  auto figures = [](const analysis::SystemFigures& f) {
    return Json{{"ball_radius", JsonNumber(f.ballRadius)},
                {"cube_half_side", JsonNumber(f.cubeHalfSide)},
                {"b0", static_cast<double>(f.B0)}};
  };
  Json out;
  out["outcome"] = analysis::OutcomeName(res.outcome);
  out["message"] = res.message;
  out["objective"] = r.objective;
  out["tolerance"] = static_cast<double>(r.tolerance);
  out["start"] = figures(r.start);
  out["optimum"] = figures(r.optimum);
  out["variables"] = Json::array();
  // The final value has the key "value" here, but "optimum" in OptimiseJson.
  for (const analysis::SystemVariable& v : res.variables)
    out["variables"].push_back({{"name", v.name},
                                {"start", static_cast<double>(v.start)},
                                {"value", static_cast<double>(v.value)},
                                {"lower", static_cast<double>(v.lower)},
                                {"upper", static_cast<double>(v.upper)}});
  out["evaluations"] = res.evaluations;
  out["method"] = res.method;
  out["stop_reason"] = res.stopReason;
  out["model"] = r.model;
  out["mu0"] = r.mu0;
  return out.dump() + "\n";
}

std::string OptimiseJson(const analysis::OptimiseReport& r) {
  const analysis::OptimiseResult& res = r.result;
  Json out;
  out["outcome"] = analysis::OutcomeName(res.outcome);
  out["message"] = res.message;
  out["objective"] = r.objective;
  out["tolerance"] = static_cast<double>(r.tolerance);
  out["model"] = r.model;
  out["method"] = res.method;
  out["stop_reason"] = res.stopReason;
  out["evaluations"] = res.evaluations;
  out["texts"] = Json::object();
  for (const auto& [name, text] : r.texts)
    out["texts"][name] = text;
  out["variables"] = Json::array();
  // Runs by index because StartValue looks up the start by the variable's position.
  for (size_t i = 0; i < res.variables.size(); ++i) {
    const analysis::VariableReport& v = res.variables[i];
    out["variables"].push_back(
        {{"name", v.name},
         {"start", static_cast<double>(analysis::StartValue(res, i))},
         {"optimum", static_cast<double>(v.value)},
         {"lower", static_cast<double>(v.lower)},
         {"upper", static_cast<double>(v.upper)},
         {"distance_from_bounds", static_cast<double>(analysis::DistanceFromBounds(v))}});
  }
  // "flat" is present only when orders were asked to be flat. Its three arrays are parallel: item
  // i of both residual lists belongs to item i of "orders".
  if (!res.flatOrders.empty()) {
    Json flat;
    flat["orders"] = res.flatOrders;
    flat["start_residuals"] = Json::array();
    flat["optimum_residuals"] = Json::array();
    for (size_t i = 0; i < res.flatOrders.size(); ++i) {
      flat["start_residuals"].push_back(static_cast<double>(res.startResiduals[i]));
      flat["optimum_residuals"].push_back(static_cast<double>(res.optimumResiduals[i]));
    }
    out["flat"] = flat;
  }
  out["start"] = FiguresJson(r.start);
  out["optimum"] = FiguresJson(r.optimum);
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Writes only the name and text pairs that OptimiseJson nests under "texts", here at the top level
// and indented by two blanks. With no texts the result is {}.
std::string DesignJson(const analysis::OptimiseReport& r) {
  Json out = Json::object();
  for (const auto& [name, text] : r.texts)
    out[name] = text;
  return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace tessavar::cli
