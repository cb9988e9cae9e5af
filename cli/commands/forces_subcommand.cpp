// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc forces: the force and the torque the other two coils exert on each coil at the
// design's current; on each coil of a system from all the others, at its circuits' currents.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "analysis/coupling/forces_report.h"
#include "analysis/field/coil_contact.h"
#include "analysis/system/system_contact.h"
#include "analysis/system/system_forces.h"
#include "cli/commands/subcommands.h"
#include "cli/options/design_inputs.h"
#include "cli/options/model_option.h"
#include "cli/options/placement_option.h"
#include "cli/options/system_inputs.h"
#include "cli/options/usage_error.h"
#include "cli/output/interruption.h"
#include "cli/output/report_json.h"
#include "cli/output/system_text.h"
#include "commands/options/placement_options.h"

namespace tessavar::cli {

namespace {

// places stays text because a design and a system read it by different rules: ParsePlacements for
// the three coils, ParseSystemPlacements against the loaded system.
struct ForcesOptions {
  DesignOptions design;
  SystemOptions system;
  std::string model;
  std::vector<std::string> places;
  bool json = false;
};

// A component as the table shows it: 0 when it is below what the quadrature is good to (the
// rounding left of a component that vanishes by symmetry), else to 8 digits.
std::string Figure(long double value, long double accuracy) {
  // The sign is ignored and the bound is strict: with an accuracy of 1e-12, -3e-13 gives 0 and
  // 1e-12 itself is printed. A NaN compares false and so is printed, not hidden as 0.
  if (std::fabs(value) < accuracy)
    return "0";
  char text[32];
  // The value has one digit before the point and seven after it, so 2.5 becomes 2.5000000e+00.
  // Even with a sign and a four-digit exponent it takes 16 characters of the 32.
  std::snprintf(text, sizeof text, "%.7Le", value);
  return text;
}

void PrintTable(const analysis::ForcesReport& report) {
  const analysis::ForceResult& r = report.forces;
  std::printf(
      "Force (N) and torque about its own centre (N m) on each coil from the other two, at "
      "I = %.7Lg A (%s model)\n",
      report.current, report.model.c_str());
  // The widths here and in the rows below must change together: 8 for the name, then six columns
  // of 15, each after a space.
  std::printf("%-8s %15s %15s %15s %15s %15s %15s\n", "coil", "Fx", "Fy", "Fz", "Tx", "Ty", "Tz");
  for (CoilIndex k : kCoils) {
    const analysis::CoilForce& f = r.coils[k];
    std::printf("%-8s", CoilName(k));
    for (long double v : Components(f.force))
      std::printf(" %15s", Figure(v, r.forceAccuracy).c_str());
    // Torques are in other units than forces, so they go with an accuracy of their own; judged by
    // the force's bound, a real torque could vanish or mere rounding could show.
    for (long double v : Components(f.torque))
      std::printf(" %15s", Figure(v, r.torqueAccuracy).c_str());
    std::printf("\n");
  }
  std::printf(
      "The quadrature along the sides is good to %.1Le of the largest figure; a component below "
      "that is shown as 0.\n",
      r.relativeError);
}

void PrintSystemTable(const analysis::SystemForcesReport& report,
                      const std::optional<analysis::TargetDrive>& drive) {
  const analysis::ForcesOnCoils& r = report.forces;
  std::printf(
      "Force (N) and torque about its own centre (N m) on each coil from all the others, each "
      "at its circuit's current I (%s model, mu0 %s)\n",
      report.model.c_str(), std::string(analysis::MagneticConstantName(report.mu0)).c_str());
  PrintDriveLine(drive);
  // One width, taken from the names, serves the header and the rows, so a long name moves the
  // whole table and not a single line.
  const int label = NameWidth(report.coils, 8);
  std::printf("%-*s %15s %15s %15s %15s %15s %15s %15s\n", label, "coil", "I (A)", "Fx", "Fy", "Fz",
              "Tx", "Ty", "Tz");
  // The names, the currents and the force results run in parallel: entry k of each has to be the
  // same coil.
  for (std::size_t k = 0; k < report.coils.size(); ++k) {
    const analysis::CoilForce& f = r.coils[k];
    // The current does not come from the quadrature, so the rule that shows small figures as 0 is
    // not applied to it.
    std::printf("%-*s %15.7Lg", label, report.coils[k].c_str(), report.currents[k]);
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

// Each step relies on the one before: the placements are read against the loaded system, meeting
// coils are refused before a source is built, and the report is checked before any figure is
// printed.
ExitStatus RunSystem(const ForcesOptions& o, const ModelChoice& model) {
  std::optional<analysis::TargetDrive> drive;
  const analysis::System system = LoadDrivenSystem(o.system, model.model, &drive);
  const analysis::SystemAsBuilt built = options::ParseSystemPlacements(o.places, system);
  if (const auto refusal = analysis::MeetingSystemCoilsRefusal(system, built))
    throw RefusedDesign(*refusal);
  // The optional lets the construction stand inside the try while the source lives on after it.
  // Only SystemModelError becomes a refusal here; other exceptions pass through.
  std::optional<analysis::SystemSource> source;
  try {
    source.emplace(system, model.model, built);
  } catch (const analysis::SystemModelError& e) {
    throw RefusedDesign(e.what());
  }
  // Many coils take a while: Ctrl+C stops the quadrature and ends with no output.
  const InterruptionWatch watch;
  const analysis::SystemForcesReport report =
      analysis::ReportSystemForces(*source, &InterruptionWatch::Interrupted);
  if (const auto refusal = analysis::UnsettledForcesRefusal(report.forces))
    throw RefusedDesign(*refusal);
  if (o.json)
    std::fputs(SystemForcesJson(report, drive).c_str(), stdout);
  else
    PrintSystemTable(report, drive);
  return ExitStatus::kDone;
}

ExitStatus Run(const ForcesOptions& o) {
  RequireOneDescription(o.design, o.system);
  const ModelChoice model = ParseModel(o.model);
  // The placements are not parsed before this branch, since for a system they can be read only
  // once the system itself is loaded.
  if (SystemGiven(o.system))
    return RunSystem(o, model);
  const analysis::CoilsAsBuilt placement = ParsePlacements(o.places);
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  // The same placement goes to this test and to the source below; testing other positions than
  // those evaluated would make the test worthless.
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
  // The options object is shared with the returned function, because CLI11 fills it after this
  // function has ended and Run reads it later still.
  auto o = std::make_shared<ForcesOptions>();
  CLI::App* command = program.add_subcommand(
      "forces",
      "The force (N) and the torque about its own centre (N m) that the other two coils exert "
      "on each coil at the design's current; of a system (--system), on each coil from all the "
      "others at its circuit's current");
  AddDesignOptions(*command, o->design);
  AddSystemOptions(*command, o->system);
  AddModelOption(*command, o->model);
  AddPlaceOption(*command, o->places);
  command->add_flag(
      "--json", o->json,
      "Print one JSON object: coils (force, torque per coil), model; every number as "
      "computed, also those below the quadrature's accuracy that the table shows as 0; of a "
      "system also each coil's current, mu0 and target_field");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
