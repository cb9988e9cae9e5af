// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc forces: the force and the torque the other two coils exert on each coil at the
// design's current.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <memory>

#include "analysis/coupling/forces_report.h"
#include "analysis/field/coil_contact.h"
#include "cli/commands/subcommands.h"
#include "cli/options/design_inputs.h"
#include "cli/options/model_option.h"
#include "cli/options/placement_option.h"
#include "cli/options/usage_error.h"
#include "cli/output/report_json.h"

namespace tessavar::cli {

namespace {

struct ForcesOptions {
  DesignOptions design;
  std::string model;
  std::vector<std::string> places;
  bool json = false;
};

// A component as the table shows it: 0 when it is below what the quadrature is good to (the
// rounding left of a component that vanishes by symmetry), else to 8 digits.
std::string Figure(long double value, long double accuracy) {
  if (std::fabs(value) < accuracy)
    return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.7Le", value);
  return text;
}

void PrintTable(const analysis::ForcesReport& report) {
  const analysis::ForceResult& r = report.forces;
  std::printf(
      "Force (N) and torque about its own centre (N m) on each coil from the other two, at "
      "I = %.7Lg A (%s model)\n",
      report.current, report.model.c_str());
  std::printf("%-8s %15s %15s %15s %15s %15s %15s\n", "coil", "Fx", "Fy", "Fz", "Tx", "Ty", "Tz");
  for (CoilIndex k : kCoils) {
    const analysis::CoilForce& f = r.coils[k];
    std::printf("%-8s", CoilName(k));
    for (long double v : Components(f.force))
      std::printf(" %15s", Figure(v, r.forceAccuracy).c_str());
    for (long double v : Components(f.torque))
      std::printf(" %15s", Figure(v, r.torqueAccuracy).c_str());
    std::printf("\n");
  }
  std::printf(
      "The quadrature along the sides is good to %.1Le of the largest figure; a component below "
      "that is shown as 0.\n",
      r.relativeError);
}

ExitStatus Run(const ForcesOptions& o) {
  const ModelChoice model = ParseModel(o.model);
  const analysis::CoilsAsBuilt placement = ParsePlacements(o.places);
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  if (const auto refusal = analysis::MeetingCoilsRefusal(d.system, placement))
    throw RefusedDesign(*refusal);
  const analysis::PlacedSource source(d.system, placement, model.model);
  const analysis::ForcesReport report = analysis::ReportForces(d.system, source);
  if (const auto refusal = analysis::UnsettledForcesRefusal(report.forces))
    throw RefusedDesign(*refusal);
  if (o.json)
    std::fputs(ForcesJson(report).c_str(), stdout);
  else
    PrintTable(report);
  return ExitStatus::kDone;
}

}  // namespace

Subcommand AddForcesCommand(CLI::App& program) {
  auto o = std::make_shared<ForcesOptions>();
  CLI::App* command = program.add_subcommand(
      "forces",
      "The force (N) and the torque about its own centre (N m) that the other two coils exert "
      "on each coil at the design's current");
  AddDesignOptions(*command, o->design);
  AddModelOption(*command, o->model);
  AddPlaceOption(*command, o->places);
  command->add_flag(
      "--json", o->json,
      "Print one JSON object: coils (force, torque per coil), model; every number as "
      "computed, also those below the quadrature's accuracy that the table shows as 0");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
