// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc uniformity: the region around the centre in which the field keeps within a
// tolerance of its centre value.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <memory>

#include "analysis/field/placed_source.h"
#include "analysis/field/stop_request.h"
#include "analysis/region/uniformity_report.h"
#include "cli/commands/subcommands.h"
#include "cli/options/design_inputs.h"
#include "cli/options/model_option.h"
#include "cli/options/placement_option.h"
#include "cli/options/system_inputs.h"
#include "cli/options/system_source_inputs.h"
#include "cli/options/usage_error.h"
#include "cli/output/interruption.h"
#include "cli/output/report_json.h"
#include "cli/output/system_notes.h"
#include "cli/output/system_text.h"
#include "commands/options/tolerance_options.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// Finds how far from the centre the field stays within each relative tolerance and prints the
// result as a table or as one JSON object. Run parses the tolerances and the model, then takes one
// of two paths: RunDesign for a design calculated from field texts, RunSystem for loaded system
// inputs. Both wrap the field source so that the search can be stopped, and both call
// ThrowIfInterrupted before they print.
struct UniformityOptions {
  DesignOptions design;
  SystemOptions system;
  // Starts with the defaults; CLI11 replaces the whole vector when --tolerance is given, so given
  // values do not add to them.
  std::vector<std::string> tolerances = options::kDefaultTolerances;
  std::string model;
  std::vector<std::string> places;
  bool json = false;
};

constexpr const char* kComponents[3] = {"x", "y", "z"};

// The header prints these by position above the values of UniformRegion::axis, so the order here
// must match the order in that array.
constexpr const char* kAxisNames[analysis::kAxisCount] = {"+z", "-z", "+x", "-x", "+y", "-y"};

// Serves both paths. The header and the rows repeat the same column widths (10, 12, 14, then 11
// for each axis), so a width changed in one must change in the other.
void PrintTable(const analysis::UniformityReport& report) {
  const std::vector<analysis::UniformRegion>& regions = report.regions;
  std::printf(
      "Uniform region around the centre (%s model), in m: the deviation |B - B0| / |B0| "
      "stays within the tolerance\n",
      report.model.c_str());
  std::printf("%-10s %12s %14s", "tolerance", "ball radius", "cube half-side");
  for (const char* axis : kAxisNames)
    std::printf(" %11s", axis);
  std::printf("\n");
  for (const analysis::UniformRegion& r : regions) {
    std::printf("%-10Lg %12s %14s", r.tolerance, RegionLengthText(r.ballRadius).c_str(),
                RegionLengthText(r.cubeHalfSide).c_str());
    for (long double a : r.axis)
      std::printf(" %11s", RegionLengthText(a).c_str());
    std::printf("\n");
  }
  // The accuracy is read from the first region, and front() on an empty vector is undefined, hence
  // the guard.
  if (!regions.empty()) {
    std::printf(
        "Each length is accurate to %.2Lg m; the axis columns give where the deviation "
        "first exceeds the tolerance.\n",
        regions.front().accuracy);
  }
  std::printf("Gradient at the centre dB_i/dx_j, T/m:\n");
  for (int i = 0; i < 3; ++i) {
    std::printf("  dB%s/dx,dy,dz", kComponents[i]);
    // Row i is the field component and column j the direction of the derivative: i = 0, j = 2
    // prints dBx/dz.
    for (int j = 0; j < 3; ++j)
      std::printf(" %14.6Le", report.gradient[i][j]);
    std::printf("\n");
  }
}

ExitStatus RunDesign(const UniformityOptions& o, const std::vector<long double>& tolerances,
                     const ModelChoice& model) {
  const analysis::CoilsAsBuilt placement = ParsePlacements(o.places);
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  // Ctrl+C ends the search within one evaluation of the field, in any model.
  const InterruptionWatch watch;
  // MakeDeviationSource throws RefusedDesign when the source has no centre field, since the
  // deviation is a quotient by |B0|.
  const analysis::StoppableSource source(MakeDeviationSource(model.model, d.system, placement),
                                         &InterruptionWatch::Interrupted);
  const analysis::PlacedSource built(d.system, placement, model.model);
  const analysis::UniformityReport report =
      analysis::ReportUniformity(d.system, source, built, tolerances);
  // Must come before the output: a search that was stopped has no complete report to print.
  ThrowIfInterrupted();
  // The model is named when --model chose it; the default output keeps its fixed keys.
  if (o.json)
    std::fputs(UniformityJson(report, model.given).c_str(), stdout);
  else
    PrintTable(report);
  return ExitStatus::kDone;
}

ExitStatus RunSystem(const UniformityOptions& o, const std::vector<long double>& tolerances,
                     const ModelChoice& model) {
  const SystemInputs inputs = LoadSystemInputs(o.system, o.places, model.model);
  RequireSystemDeviation(*inputs.source);
  // The watch starts only after the inputs are loaded; until here Ctrl+C keeps its earlier action.
  const InterruptionWatch watch;
  // RunDesign hands its wrapper a unique_ptr, but here inputs keeps the source, so inputs has to
  // be declared before the wrapper and outlive it.
  const analysis::StoppableSource source(*inputs.source, &InterruptionWatch::Interrupted);
  const analysis::UniformityReport report =
      analysis::ReportSystemUniformity(source, *inputs.source, tolerances);
  ThrowIfInterrupted();
  if (o.json) {
    std::fputs(SystemUniformityJson(report, model.given, inputs.system, inputs.drive).c_str(),
               stdout);
  } else {
    PrintTable(report);
    // The notes follow the table in text mode only; the JSON writer is given the system and the
    // drive instead.
    for (const std::string& line : SystemNoteLines(inputs.system, inputs.drive))
      std::printf("%s\n", ShownMessage(line).c_str());
  }
  return ExitStatus::kDone;
}

ExitStatus Run(const UniformityOptions& o) {
  RequireOneDescription(o.design, o.system);
  const std::vector<long double> tolerances = options::ParseTolerances(o.tolerances, "--tolerance");
  const ModelChoice model = ParseModel(o.model);
  return SystemGiven(o.system) ? RunSystem(o, tolerances, model) : RunDesign(o, tolerances, model);
}

}  // namespace

Subcommand AddUniformityCommand(CLI::App& program) {
  // CLI11 keeps references to these fields and fills them while parsing, after this function has
  // returned. The copy of the shared_ptr in the returned callback keeps them alive until the
  // command has run.
  auto o = std::make_shared<UniformityOptions>();
  CLI::App* command = program.add_subcommand(
      "uniformity",
      "The ball, the cube and the axis distances around the centre within which the field "
      "deviates from its centre value by at most each tolerance");
  AddDesignOptions(*command, o->design);
  AddSystemOptions(*command, o->system);
  command
      ->add_option("--tolerance", o->tolerances,
                   "A largest relative deviation |B - B0| / |B0|; may be repeated "
                   "(default 1E-3 and 1E-2)")
      ->type_name("E");
  AddModelOption(*command, o->model);
  AddPlaceOption(*command, o->places);
  command->add_flag("--json", o->json,
                    "Print one JSON object, lengths in m, the gradient at the centre in T/m");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
