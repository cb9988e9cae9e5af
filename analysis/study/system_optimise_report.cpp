// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/system_optimise_report.h"

#include <cstdio>

#include "analysis/region/uniformity.h"
#include "analysis/study/optimise_report.h"
#include "analysis/system/system_source.h"
#include "calc/field.h"

namespace tessavar::analysis {

namespace {

// Runs the optimisation and measures its start and its optimum alike, then sets the two side by
// side in a fixed-width text table. The same model and tolerance serve both systems, so their
// columns can be compared directly. The region search goes through a StoppableSource carrying the
// request's stop, so a stop request reaches this stage too, after the optimiser has returned. The
// table is pure formatting of a finished report and evaluates no field.
SystemFigures FiguresOf(const System& s, const SystemOptimiseRequest& request) {
  const SystemSource source(s, request.model);
  const StoppableSource field(source, request.stop);
  const UniformRegion region = FindUniformRegion(field, request.tolerance, s.LargestSide());
  return {region.ballRadius, region.cubeHalfSide, InductionModulus(source.At(0, 0, 0))};
}

// The values go on to a C variadic call, so they must match the format exactly: strings as
// c_str(), long doubles with the L modifier. The text is cut at 255 characters.
std::string Line(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

SystemOptimiseReport OptimiseSystemReport(const System& start,
                                          const SystemOptimiseRequest& request) {
  SystemOptimiseReport report;
  report.result = OptimiseSystem(start, request);
  report.objective = ObjectiveName(request.objective);
  report.tolerance = request.tolerance;
  report.model = FieldModelName(request.model);
  report.mu0 = MagneticConstantName(start.mu0);
  // Both systems are taken from the result, so OptimiseSystem has to run before either is
  // measured.
  report.start = FiguresOf(report.result.start, request);
  report.optimum = FiguresOf(report.result.optimum, request);
  return report;
}

std::string SystemOptimiseTable(const SystemOptimiseReport& r) {
  std::string out =
      Line("Optimised for the %s within %Lg (%s model, mu0 %s): %s\n", r.objective.c_str(),
           r.tolerance, r.model.c_str(), r.mu0.c_str(), OutcomeName(r.result.outcome));
  out += Line("%-28s %14s %14s\n", "", "start", "optimum");
  out +=
      Line("%-28s %14.6Lg %14.6Lg\n", "ball radius (m)", r.start.ballRadius, r.optimum.ballRadius);
  out += Line("%-28s %14.6Lg %14.6Lg\n", "cube half-side (m)", r.start.cubeHalfSide,
              r.optimum.cubeHalfSide);
  out += Line("%-28s %14.6Lg %14.6Lg\n", "|B0| (T)", r.start.B0, r.optimum.B0);
  // The distances in metres and the ratios of turns share this one row format; the unit is not
  // printed.
  for (const SystemVariable& v : r.result.variables)
    out += Line("%-28s %14.6Lg %14.6Lg   within [%.6Lg, %.6Lg]\n", v.name.c_str(), v.start, v.value,
                v.lower, v.upper);
  out += Line("%d evaluations: %s; %s\n", r.result.evaluations, r.result.method.c_str(),
              r.result.stopReason.c_str());
  return out;
}

}  // namespace tessavar::analysis
