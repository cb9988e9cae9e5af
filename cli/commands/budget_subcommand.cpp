// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc budget: what each circuit of a system costs at its current: the wire's length,
// R, the voltage and the power, the wire's mass, L and L/R, as the window reckons its coils.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/system/coil_budget.h"
#include "analysis/system/system_budget.h"
#include "analysis/system/system_contact.h"
#include "cli/commands/subcommands.h"
#include "cli/options/model_option.h"
#include "cli/options/placement_option.h"
#include "cli/options/system_inputs.h"
#include "cli/options/usage_error.h"
#include "cli/output/report_json.h"
#include "cli/output/standard_output.h"
#include "cli/output/system_text.h"
#include "commands/options/placement_options.h"

namespace tessavar::cli {

namespace {

// Registers the budget subcommand, which prints the cost of each circuit of a system as a table or
// as JSON. The options are kept as given until Run, which parses the model, loads the system with
// it and then resolves the placements against that system. Two refusal checks come before the
// report is built, and one report feeds either output. Run returns only success; refusals and
// usage errors leave it as exceptions.
struct BudgetOptions {
  SystemOptions system;
  std::string model;
  std::vector<std::string> places;
  bool json = false;
};

void PrintTable(const analysis::SystemBudgetReport& r,
                const std::optional<analysis::TargetDrive>& drive) {
  // %s needs a terminated string, so the constant's name is copied into a temporary, which lives
  // until the call ends.
  std::printf("Budget of each circuit at its current (mu0 %s; inductances: %s)\n",
              std::string(analysis::MagneticConstantName(r.mu0)).c_str(), r.model);
  PrintDriveLine(drive);
  std::vector<std::string> names;
  for (const analysis::CircuitBudget& c : r.circuits)
    names.push_back(c.name);
  // One label width, taken from all the names before anything is printed, serves the heading and
  // the rows and keeps the columns aligned.
  const int label = NameWidth(names, 8);
  std::printf("%-*s %14s %14s %14s %14s %14s %14s %14s %14s\n", label, "circuit", "I (A)",
              "wire (m)", "R (ohm)", "U (V)", "P (W)", "mass (kg)", "L (H)", "L/R (s)");
  for (const analysis::CircuitBudget& c : r.circuits) {
    // Each %Lg needs a long double argument, so changing the type of a budget field means changing
    // its conversion here too. The time constant arrives as text from FigureText and takes %14s,
    // the same width as its heading.
    std::printf("%-*s %14.7Lg %14.7Lg %14.7Lg %14.7Lg %14.7Lg %14.7Lg %14.7Lg %14s\n", label,
                c.name.c_str(), c.current, c.wireLength, c.resistance, c.voltage, c.power, c.mass,
                c.inductance, FigureText(c.timeConstant).c_str());
  }
}

ExitStatus Run(const BudgetOptions& o) {
  // Checked by hand before any other option is parsed, so that the message can say why the file is
  // needed.
  if (!SystemGiven(o.system))
    throw UsageError("budget needs --system FILE: it reckons a system's circuits");
  const ModelChoice model = ParseModel(o.model);
  std::optional<analysis::TargetDrive> drive;
  // The model has to be known by now because loading takes it: with a target field, it is the
  // model the currents are set in. The drive is passed by address and later handed to whichever
  // output is chosen.
  const analysis::System system = LoadDrivenSystem(o.system, model.model, &drive);
  const analysis::SystemAsBuilt built = options::ParseSystemPlacements(o.places, system);
  // The winding check runs first, so a system that fails both checks is refused for its missing
  // winding. Either throw comes before any output.
  if (const auto refusal = analysis::NoWindingRefusal(system, analysis::kBudgetNeedsWinding))
    throw RefusedDesign(*refusal);
  if (const auto refusal = analysis::MeetingSystemCoilsRefusal(system, built))
    throw RefusedDesign(*refusal);
  const analysis::SystemBudgetReport report = analysis::ReportSystemBudget(system, built);
  if (o.json)
    std::fputs(SystemBudgetJson(report, drive).c_str(), stdout);
  else
    PrintTable(report, drive);
  // Shared by both formats and run before success is returned.
  FinishStandardOutput();
  return ExitStatus::kDone;
}

}  // namespace

Subcommand AddBudgetCommand(CLI::App& program) {
  // Shared with the closure, because parsing fills the fields only after this function has
  // returned.
  auto o = std::make_shared<BudgetOptions>();
  CLI::App* command = program.add_subcommand(
      "budget",
      "What each circuit of a system (--system) costs at its current: the wire's length, R, the "
      "voltage R I and the power I^2 R, the wire's mass, L and L/R");
  AddSystemOptions(*command, o->system);
  command
      ->add_option("--model", o->model,
                   "The field model --target-field sets the currents in: thin-turn (the default) "
                   "or winding[=NxM]")
      ->type_name("MODEL");
  AddPlaceOption(*command, o->places);
  command->add_flag("--json", o->json,
                    "Print one JSON object: circuits (current, wire_length, resistance, voltage, "
                    "power, mass, inductance, time_constant per circuit), model, mu0, "
                    "target_field (SI)");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
