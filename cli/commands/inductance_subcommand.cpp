// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc inductance: what the supply of the series connection sees: the matrix of self
// and mutual inductances, their sum, the time constant L/R and the stored energy L I^2 / 2; of a
// system, the matrix of its coils and what each circuit's supply sees.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>

#include "analysis/coupling/inductance_report.h"
#include "analysis/field/coil_contact.h"
#include "analysis/system/coil_budget.h"
#include "analysis/system/system_contact.h"
#include "analysis/system/system_inductance.h"
#include "cli/commands/subcommands.h"
#include "cli/options/design_inputs.h"
#include "cli/options/placement_option.h"
#include "cli/options/system_inputs.h"
#include "cli/options/usage_error.h"
#include "cli/output/report_json.h"
#include "cli/output/standard_output.h"
#include "cli/output/system_text.h"
#include "commands/options/placement_options.h"

namespace tessavar::cli {

namespace {

struct InductanceOptions {
  DesignOptions design;
  // The inductances follow from the coils and not from a current, so a target field has no use
  // here. The initializer sets this before AddSystemOptions sees the struct.
  SystemOptions system{.withTarget = false};
  std::vector<std::string> places;
  bool json = false;
};

void PrintTable(const analysis::InductanceReport& r) {
  const analysis::InductanceMatrix& m = r.matrix;
  const analysis::DriveFigures& f = r.drive;
  // model goes to %s directly, so it has to stay a C string; the report of the forces holds a
  // std::string and needs c_str().
  std::printf("Inductances in H (%s)\n", r.model);
  std::printf("%-8s", "");
  for (CoilIndex column : kCoils)
    std::printf(" %15s", CoilName(column));
  std::printf("\n");
  // The self inductances stand on the diagonal, and the mutual one of two coils shows twice, once
  // in the row of each.
  for (CoilIndex row : kCoils) {
    std::printf("%-8s", CoilName(row));
    for (CoilIndex column : kCoils)
      std::printf(" %15.7Lg", m.at(row, column));
    std::printf("\n");
  }
  std::printf("series inductance  %.7Lg H\n", f.inductance);
  std::printf("time constant L/R  %.7Lg s\n", f.timeConstant);
  std::printf("energy L I^2 / 2   %.7Lg J\n", f.energy);
}

// A square matrix under a row of names, each row led by its name.
void PrintMatrix(const std::vector<std::string>& names, const analysis::SquareMatrix& m) {
  // Each name is both the label of a row and the head of a column, so both widths come from the
  // same list; the figures share the width of the heads and stay under them.
  const int label = NameWidth(names, 8), column = NameWidth(names, 15);
  std::printf("%-*s", label, "");
  for (const std::string& name : names)
    std::printf(" %*s", column, name.c_str());
  std::printf("\n");
  // names and m have to agree in size and order: m[row] is read without a check for each name, and
  // a row of another length would run past its heads or stop short.
  for (std::size_t row = 0; row < names.size(); ++row) {
    std::printf("%-*s", label, names[row].c_str());
    for (long double henry : m[row])
      std::printf(" %*.7Lg", column, henry);
    std::printf("\n");
  }
}

void PrintSystemTables(const analysis::SystemInductanceReport& r) {
  std::printf("Inductances of the coils in H (%s; mu0 %s)\n", r.model,
              std::string(analysis::MagneticConstantName(r.mu0)).c_str());
  PrintMatrix(r.coils, r.matrix);
  // The names are collected in the order of r.circuits, and circuitMatrix has to use that order as
  // well, or its rows would carry wrong names.
  std::vector<std::string> circuits;
  for (const analysis::CircuitInductance& c : r.circuits)
    circuits.push_back(c.name);
  std::printf("Inductances of the circuits in H: each its own on the diagonal\n");
  PrintMatrix(circuits, r.circuitMatrix);
  const int label = NameWidth(circuits, 8);
  std::printf("%-*s %15s %15s %15s\n", label, "circuit", "L (H)", "R (ohm)", "L/R (s)");
  // FigureText hands back text, so L/R goes through %15s, while L and R are formatted here to
  // seven digits.
  for (const analysis::CircuitInductance& c : r.circuits)
    std::printf("%-*s %15.7Lg %15.7Lg %15s\n", label, c.name.c_str(), c.self, c.resistance,
                FigureText(c.timeConstant).c_str());
}

// Meeting coils and systems that fail the winding test are refused before the report is
// calculated, so ReportSystemInductance gets only systems that passed both.
ExitStatus RunSystem(const InductanceOptions& o) {
  const analysis::System system = LoadSystem(o.system);
  const analysis::SystemAsBuilt built = options::ParseSystemPlacements(o.places, system);
  if (const auto refusal = analysis::MeetingSystemCoilsRefusal(system, built))
    throw RefusedDesign(*refusal);
  if (const auto refusal =
          analysis::NoWindingRefusal(system, analysis::kSelfInductanceNeedsWinding))
    throw RefusedDesign(*refusal);
  const analysis::SystemInductanceReport report = analysis::ReportSystemInductance(system, built);
  if (o.json)
    std::fputs(SystemInductanceJson(report).c_str(), stdout);
  else
    PrintSystemTables(report);
  // Comes after the last write and before kDone, so that the command reports success only once its
  // output is finished.
  FinishStandardOutput();
  return ExitStatus::kDone;
}

ExitStatus Run(const InductanceOptions& o) {
  RequireOneDescription(o.design, o.system);
  if (SystemGiven(o.system))
    return RunSystem(o);
  // Read before the design is calculated, so a bad placement is told without that work.
  const analysis::CoilsAsBuilt placement = ParsePlacements(o.places);
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  if (const auto refusal = analysis::MeetingCoilsRefusal(d.system, placement))
    throw RefusedDesign(*refusal);
  // The mutual inductances of the mean turns as placed (Neumann's integral for turned ones).
  const analysis::InductanceReport report = analysis::ReportInductance(d.system, placement);
  if (o.json)
    std::fputs(InductanceJson(report).c_str(), stdout);
  else
    PrintTable(report);
  FinishStandardOutput();
  return ExitStatus::kDone;
}

}  // namespace

Subcommand AddInductanceCommand(CLI::App& program) {
  // One object backs the parser's references and the returned function; a local one would be gone
  // when the arguments are parsed.
  auto o = std::make_shared<InductanceOptions>();
  CLI::App* command = program.add_subcommand(
      "inductance",
      "The self and mutual inductances of the three coils (H), the series inductance, the time "
      "constant L/R and the energy L I^2 / 2 stored at the design's current; of a system "
      "(--system), the matrix of its coils and per circuit L, its mutual inductances, R and L/R");
  AddDesignOptions(*command, o->design);
  AddSystemOptions(*command, o->system);
  AddPlaceOption(*command, o->places);
  command->add_flag("--json", o->json,
                    "Print one JSON object: matrix, series, time_constant, energy, model (SI); of "
                    "a system: coils, matrix, circuits, model, mu0");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
