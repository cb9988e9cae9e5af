// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/optimise_report.h"

#include "analysis/field/design_source.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "analysis/region/uniformity.h"

namespace tessavar::analysis {

namespace {

// Runs an optimisation from start to report and renders the outcome as text. OptimiseDesign
// searches, sends the optimum through the caller's round trip and measures both designs with the
// same model and tolerance; TextLines and ReportTable then only read the finished report. The
// figures shown for the optimum belong to the design its texts give back, not to the one the
// search held. Format cuts its output at 255 characters, so the report is built up from short
// pieces.
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The pointer to member lets one row read the same figure from both the start and the optimum.
struct FigureRow {
  const char* name;
  const char* unit;
  long double DesignFigures::*value;
};

// The order here is the order of the printed rows.
constexpr FigureRow kFigureRows[] = {
    {"ball radius", "m", &DesignFigures::ballRadius},
    {"cube half-side", "m", &DesignFigures::cubeHalfSide},
    {"B0", "T", &DesignFigures::B0},
    {"R", "ohm", &DesignFigures::R},
    {"P", "W", &DesignFigures::P},
    {"m", "kg", &DesignFigures::m},
};

// One region search yields both ball and cube; the other figures are copied, so the design must
// already be computed. The braces fill DesignFigures by position, which ties this line to the
// order of its fields.
DesignFigures FiguresOf(const CoilSystem& s, long double tolerance, const SourceFactory& source) {
  const std::unique_ptr<FieldSource> field = source(s);
  const UniformRegion region = FindUniformRegion(*field, tolerance, LargestMeanSide(s));
  return {region.ballRadius, region.cubeHalfSide, s.B0, s.R, s.P, s.m};
}

}  // namespace

const char* OutcomeName(OptimiseResult::Outcome outcome) {
  switch (outcome) {
    case OptimiseResult::Outcome::kNoImprovement:
      return "no_improvement";
    case OptimiseResult::Outcome::kNotConverged:
      return "not_converged";
    // Leaving the switch instead of using a default lets a compiler warn when a new outcome has no
    // case.
    case OptimiseResult::Outcome::kImproved:
      break;
  }
  return "improved";
}

long double StartValue(const OptimiseResult& r, std::size_t i) {
  return i < r.startVariables.size() ? r.startVariables[i].value : 0;
}

// For a value of 0.3 between 0.1 and 1.0 this gives 0.2; at a bound it gives 0.
long double DistanceFromBounds(const VariableReport& v) {
  return std::min(v.value - v.lower, v.upper - v.value);
}

// 21 significant digits tell any two 80-bit values apart, so the message shows even a difference
// in the last bit.
OptimumTextsMismatch::OptimumTextsMismatch(long double given, long double found)
    : std::runtime_error(
          Format("the optimum's texts give %.21Lg m, not the %.21Lg m found", given, found)),
      given(given),
      found(found) {}

const char* ObjectiveName(Objective objective) {
  switch (objective) {
    case Objective::kCube:
      return "cube";
    case Objective::kFlat:
      return "flat";
    case Objective::kBall:
      break;
  }
  return "ball";
}

OptimiseReport OptimiseDesign(const CoilSystem& start, SourceKind kind,
                              const OptimiseRequest& request, const FieldModel& model,
                              const OptimumRoundTrip& roundTrip) {
  const SourceFactory source = SourceFactoryOf(model);
  OptimiseReport report;
  report.objective = ObjectiveName(request.objective);
  report.tolerance = request.tolerance;
  report.model = FieldModelName(model);
  report.result = Optimise(start, kind, request, source);
  // The round trip needs the finished optimum, and its exceptions pass straight to the caller.
  // Only the texts are moved out of `back`; its system is still measured below.
  OptimumTexts back = roundTrip(report.result.optimum);
  report.texts = std::move(back.texts);
  report.start = FiguresOf(start, request.tolerance, source);
  report.optimum = FiguresOf(back.system, request.tolerance, source);
  // The flat objective's optimumValue is a residual rather than a length, so there is no size to
  // compare.
  if (request.objective != Objective::kFlat) {
    const long double again = request.objective == Objective::kCube ? report.optimum.cubeHalfSide
                                                                    : report.optimum.ballRadius;
    // Exact comparison is meant: both sizes come from the same region search with the same model
    // and tolerance, so a difference points to a design altered on its way through the texts.
    if (again != report.result.optimumValue)
      throw OptimumTextsMismatch(again, report.result.optimumValue);
  }
  return report;
}

std::string TextLines(const OptimiseReport& r) {
  std::string out;
  for (const auto& [name, text] : r.texts)
    out += name + "=" + text + "\n";
  return out;
}

std::string ReportTable(const OptimiseReport& r) {
  const OptimiseResult& res = r.result;
  std::string out = "Objective: " + r.objective;
  // The flat objective does not depend on the tolerance, though the ball and cube rows of the
  // table still do.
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
  for (size_t i = 0; i < res.variables.size(); ++i) {
    const VariableReport& v = res.variables[i];
    // Start and optimum are paired by index, which relies on both lists describing the same
    // quantities in the same order.
    const long double start = StartValue(res, i);
    out += Format("%-18s %14.9Lf %14.9Lf %14.9Lf %14.9Lf %14.3Le\n", v.name.c_str(), start, v.value,
                  v.lower, v.upper, DistanceFromBounds(v));
  }
  // Only the flat objective fills flatOrders. Both residual lists must hold one entry per order,
  // which OptimiseFlat keeps up by copying the start's residuals when it falls back to the start.
  if (!res.flatOrders.empty()) {
    out += "Relative axial derivatives c[k] L^k / c[0] at the centre:\n";
    for (size_t i = 0; i < res.flatOrders.size(); ++i) {
      out += Format("  order %d: start %12.4Le, optimum %12.4Le\n", res.flatOrders[i],
                    res.startResiduals[i], res.optimumResiduals[i]);
    }
  }
  out += Format("%-22s %16s %16s %10s\n", "", "start", "optimum", "ratio");
  for (const FigureRow& row : kFigureRows) {
    // A ball radius going from 0.02 to 0.03 shows a ratio of 1.5000; a start figure of zero prints
    // 0 instead of dividing by it.
    const long double a = r.start.*row.value, b = r.optimum.*row.value;
    out += Format("%-22s %16.7Lg %16.7Lg %10.4Lf\n",
                  (std::string(row.name) + ", " + row.unit).c_str(), a, b, a != 0 ? b / a : 0);
  }
  return out;
}

}  // namespace tessavar::analysis
