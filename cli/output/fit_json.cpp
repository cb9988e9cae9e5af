// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output/fit_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "cli/output/report_json.h"
#include "cli/output/system_notes.h"

namespace tessavar::cli {

namespace {

using Json = nlohmann::ordered_json;

// A figure that is not finite as null: JSON has no number for it.
Json Number(long double v) {
  if (!std::isfinite(v))
    return nullptr;
  // The JSON library holds floating-point numbers as double, so digits of the long double beyond
  // that precision are dropped.
  return static_cast<double>(v);
}

// With `withValue` false the "value" key is left out altogether rather than written as null, since
// a plan has no fitted values to give.
Json ParametersJson(const std::vector<analysis::FittedParameter>& parameters, bool withValue) {
  Json out = Json::array();
  for (const analysis::FittedParameter& f : parameters) {
    Json entry;
    entry["label"] = f.parameter.Label();
    entry["owner"] = f.parameter.owner;
    entry["component"] = f.parameter.component;
    entry["unit"] = f.parameter.unit;
    entry["nominal"] = Number(f.parameter.nominal);
    if (withValue)
      entry["value"] = Number(f.value);
    // The key is present for every parameter: an uncertainty that is missing and one that is not
    // finite both read as null.
    entry["uncertainty"] = f.uncertainty ? Number(*f.uncertainty) : Json(nullptr);
    out.push_back(entry);
  }
  return out;
}

// `covariance` is a flat row-major matrix and must hold count * count elements, as the index is
// not checked. With count 3, row 1 and column 2 are read from element 1 * 3 + 2 = 5. A count of 0
// gives an empty array.
Json CovarianceJson(const std::vector<long double>& covariance, std::size_t count) {
  Json rows = Json::array();
  for (std::size_t i = 0; i < count; ++i) {
    Json row = Json::array();
    for (std::size_t j = 0; j < count; ++j)
      row.push_back(Number(covariance[i * count + j]));
    rows.push_back(row);
  }
  return rows;
}

// The correlations refer to parameters by index, so both lists must come from the same report;
// labels are written in place of the indices.
Json CorrelationsJson(const std::vector<analysis::StrongCorrelation>& correlations,
                      const std::vector<analysis::FittedParameter>& parameters) {
  Json out = Json::array();
  for (const analysis::StrongCorrelation& c : correlations) {
    out.push_back({{"first", parameters[c.first].parameter.Label()},
                   {"second", parameters[c.second].parameter.Label()},
                   {"correlation", Number(c.correlation)}});
  }
  return out;
}

Json RegionJson(const std::optional<analysis::UniformRegion>& region) {
  return region ? UniformRegionJson(*region) : Json(nullptr);
}

// The indent of -1 puts the whole document on one line, and `false` leaves non-ASCII letters
// unescaped. The library's default error handler would throw on invalid UTF-8 instead of writing
// the output.
std::string Dumped(const Json& out) {
  // Names are UTF-8 by the system file's rules; a byte that is not becomes U+FFFD.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

// The ordered JSON type keeps keys in the order they are assigned, so moving a statement here
// changes the output.
std::string FitJson(const analysis::FitReport& r) {
  Json out;
  out["converged"] = r.converged;
  out["iterations"] = r.iterations;
  out["solver_message"] = r.solverMessage;
  out["model"] = r.model;
  out["mu0"] = std::string(analysis::MagneticConstantName(r.mu0));
  out["parameters"] = ParametersJson(r.parameters, true);
  out["covariance"] = CovarianceJson(r.covariance, r.parameters.size());
  out["correlations"] = CorrelationsJson(r.correlations, r.parameters);
  out["undetermined"] = r.undetermined;
  out["sigma"] = {{"reduced_chi2", Number(r.sigma.reducedChi2)}, {"rescaled", r.sigma.rescaled}};
  // Created as an array first, so a report without sets gives [] and not null.
  out["sets"] = Json::array();
  for (const analysis::SetResidual& s : r.sets)
    out["sets"].push_back({{"chi2", Number(s.chi2)}, {"values", s.values}, {"rms", Number(s.rms)}});
  out["chi2"] = Number(r.chi2);
  out["values"] = r.values;
  out["degrees_of_freedom"] = r.degreesOfFreedom;
  // Without a region the key is absent; within one, "nominal" and "fitted" can each be null.
  if (r.region) {
    out["region"] = {{"tolerance", Number(r.region->tolerance)},
                     {"nominal", RegionJson(r.region->nominal)},
                     {"fitted", RegionJson(r.region->fitted)}};
  }
  if (r.drive) {
    Json drive = DriveJson(*r.drive);
    Json currents = Json::object();
    // Circuits and currents are paired by position, and the loop stops at the shorter list: 3
    // circuits with 2 currents give 2 entries.
    for (std::size_t c = 0; c < r.fitted.circuits.size() && c < r.drive->currents.size(); ++c)
      currents[r.fitted.circuits[c].name] = Number(r.drive->currents[c]);
    drive["currents"] = currents;
    out["target_field"] = drive;
  }
  return Dumped(out);
}

std::string PlanJson(const analysis::PlanReport& r) {
  Json out;
  out["model"] = r.model;
  out["mu0"] = std::string(analysis::MagneticConstantName(r.mu0));
  out["parameters"] = ParametersJson(r.parameters, false);
  out["covariance"] = CovarianceJson(r.covariance, r.parameters.size());
  out["correlations"] = CorrelationsJson(r.correlations, r.parameters);
  out["undetermined"] = r.undetermined;
  out["values"] = r.values;
  out["degrees_of_freedom"] = r.degreesOfFreedom;
  return Dumped(out);
}

}  // namespace tessavar::cli
