// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/optimise_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace tessavar::analysis {

namespace {

// The values pass through C varargs, so each conversion must match its argument exactly: long
// double needs the L modifier and a std::string its c_str(). Output beyond 255 characters is cut
// off; the method and message are appended outside this function and stay whole.
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The switch has no default, so a compiler that checks enum switches can point out a new outcome;
// kImproved breaks out to the final return.
const char* OutcomeName(OptimiseResult::Outcome outcome) {
  switch (outcome) {
    case OptimiseResult::Outcome::kNoImprovement:
      return "no_improvement";
    case OptimiseResult::Outcome::kNotConverged:
      return "not_converged";
    case OptimiseResult::Outcome::kImproved:
      break;
  }
  return "improved";
}

// The gap to the nearer bound: 0 on a bound, negative outside them. A value of 0.30 within 0.25 to
// 0.50 gives min(0.05, 0.20) = 0.05.
long double DistanceFromBounds(const VariableReport& v) {
  return std::min(v.value - v.lower, v.upper - v.value);
}

// The member pointer lets one loop read the same figure from both the start and the optimum.
struct FigureRow {
  const char* name;
  const char* unit;
  long double DesignFigures::*value;
};

// A row added here reaches the text table only; FiguresJson lists its keys separately.
constexpr FigureRow kFigureRows[] = {
    {"ball radius", "m", &DesignFigures::ballRadius},
    {"cube half-side", "m", &DesignFigures::cubeHalfSide},
    {"B0", "T", &DesignFigures::B0},
    {"R", "ohm", &DesignFigures::R},
    {"P", "W", &DesignFigures::P},
    {"m", "kg", &DesignFigures::m},
};

// The JSON library stores floating-point numbers as double, hence the narrowing casts; it writes a
// non-finite one as null.
nlohmann::ordered_json FiguresJson(const DesignFigures& f) {
  return {{"ball_radius", static_cast<double>(f.ballRadius)},
          {"cube_half_side", static_cast<double>(f.cubeHalfSide)},
          {"B0", static_cast<double>(f.B0)},
          {"R", static_cast<double>(f.R)},
          {"P", static_cast<double>(f.P)},
          {"m", static_cast<double>(f.m)}};
}

}  // namespace

std::string TextLines(const OptimiseReport& r) {
  std::string out;
  for (const auto& [name, text] : r.texts)
    out += name + "=" + text + "\n";
  return out;
}

std::string ReportTable(const OptimiseReport& r) {
  const OptimiseResult& res = r.result;
  std::string out = "Objective: " + r.objective;
  if (r.objective != "flat")
    out += Format(" at tolerance %Lg", r.tolerance);
  out += " (" + r.model + " model)\n";
  if (r.objective == "flat" && r.model != "thin-turn")
    out += "The axial derivatives are those of the mean turns; the figures below use the model.\n";
  out += "Method: " + res.method + "\n";
  out += Format("Stopped after %d evaluations: %s\n", res.evaluations, res.stopReason.c_str());
  if (!res.message.empty())
    out += "Note: " + res.message + "\n";
  out += Format("%-18s %14s %14s %14s %14s %14s\n", "quantity, m", "start", "optimum", "lower",
                "upper", "from bound");
  // Start and optimum are paired by index, so both lists must hold the quantities in the same
  // order. The bounds shown are those in force at the optimum, since some depend on quantities set
  // before them.
  for (size_t i = 0; i < res.variables.size(); ++i) {
    const VariableReport& v = res.variables[i];
    const long double start = i < res.startVariables.size() ? res.startVariables[i].value : 0;
    // The distance is in scientific notation because a gap of 2.5E-12 m would read as zero with
    // nine decimals.
    out += Format("%-18s %14.9Lf %14.9Lf %14.9Lf %14.9Lf %14.3Le\n", v.name.c_str(), start, v.value,
                  v.lower, v.upper, DistanceFromBounds(v));
  }
  if (!res.flatOrders.empty()) {
    out += "Relative axial derivatives c[k] L^k / c[0] at the centre:\n";
    // Both residual lists are indexed without a check and must be at least as long as flatOrders.
    for (size_t i = 0; i < res.flatOrders.size(); ++i) {
      out += Format("  order %d: start %12.4Le, optimum %12.4Le\n", res.flatOrders[i],
                    res.startResiduals[i], res.optimumResiduals[i]);
    }
  }
  out += Format("%-22s %16s %16s %10s\n", "", "start", "optimum", "ratio");
  for (const FigureRow& row : kFigureRows) {
    const long double a = r.start.*row.value, b = r.optimum.*row.value;
    // A start of 0 prints the ratio 0 instead of dividing by it; 0.04 against 0.05 prints 1.2500.
    out += Format("%-22s %16.7Lg %16.7Lg %10.4Lf\n",
                  (std::string(row.name) + ", " + row.unit).c_str(), a, b, a != 0 ? b / a : 0);
  }
  return out;
}

std::string ReportJson(const OptimiseReport& r) {
  const OptimiseResult& res = r.result;
  nlohmann::ordered_json out;
  out["outcome"] = OutcomeName(res.outcome);
  out["message"] = res.message;
  out["objective"] = r.objective;
  out["tolerance"] = static_cast<double>(r.tolerance);
  out["model"] = r.model;
  out["method"] = res.method;
  out["stop_reason"] = res.stopReason;
  out["evaluations"] = res.evaluations;
  // Set explicitly so that a report without texts gives an empty object, not null; the arrays
  // below are set up likewise.
  out["texts"] = nlohmann::ordered_json::object();
  for (const auto& [name, text] : r.texts)
    out["texts"][name] = text;
  out["variables"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < res.variables.size(); ++i) {
    const VariableReport& v = res.variables[i];
    out["variables"].push_back(
        {{"name", v.name},
         {"start",
          static_cast<double>(i < res.startVariables.size() ? res.startVariables[i].value : 0)},
         {"optimum", static_cast<double>(v.value)},
         {"lower", static_cast<double>(v.lower)},
         {"upper", static_cast<double>(v.upper)},
         {"distance_from_bounds", static_cast<double>(DistanceFromBounds(v))}});
  }
  // The key "flat" is absent when no orders were made to vanish, so readers must allow for that.
  if (!res.flatOrders.empty()) {
    nlohmann::ordered_json flat;
    flat["orders"] = res.flatOrders;
    flat["start_residuals"] = nlohmann::ordered_json::array();
    flat["optimum_residuals"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < res.flatOrders.size(); ++i) {
      flat["start_residuals"].push_back(static_cast<double>(res.startResiduals[i]));
      flat["optimum_residuals"].push_back(static_cast<double>(res.optimumResiduals[i]));
    }
    out["flat"] = flat;
  }
  out["start"] = FiguresJson(r.start);
  out["optimum"] = FiguresJson(r.optimum);
  // Indent -1 keeps the whole object on one line. The replace handler substitutes invalid UTF-8 in
  // a text, where the default handler would throw.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string DesignJson(const OptimiseReport& r) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // The ordered object keeps the reading order of the fields.
  for (const auto& [name, text] : r.texts)
    out[name] = text;
  return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace tessavar::analysis
