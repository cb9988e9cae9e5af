// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc inductance: what the supply of the series connection sees: the matrix of self
// and mutual inductances, their sum, the time constant L/R and the stored energy L I^2 / 2.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>

#include "analysis/coupling/inductance_report.h"
#include "analysis/field/coil_contact.h"
#include "cli/commands/subcommands.h"
#include "cli/options/design_inputs.h"
#include "cli/options/placement_option.h"
#include "cli/options/usage_error.h"
#include "cli/output/report_json.h"
#include "cli/output/standard_output.h"

namespace tessavar::cli {

namespace {

struct InductanceOptions {
  DesignOptions design;
  std::vector<std::string> places;
  bool json = false;
};

void PrintTable(const analysis::InductanceReport& r) {
  const analysis::InductanceMatrix& m = r.matrix;
  const analysis::DriveFigures& f = r.drive;
  std::printf("Inductances in H (%s)\n", r.model);
  std::printf("%-8s", "");
  for (CoilIndex column : kCoils)
    std::printf(" %15s", CoilName(column));
  std::printf("\n");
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

ExitStatus Run(const InductanceOptions& o) {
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
  auto o = std::make_shared<InductanceOptions>();
  CLI::App* command = program.add_subcommand(
      "inductance",
      "The self and mutual inductances of the three coils (H), the series inductance, the time "
      "constant L/R and the energy L I^2 / 2 stored at the design's current");
  AddDesignOptions(*command, o->design);
  AddPlaceOption(*command, o->places);
  command->add_flag("--json", o->json,
                    "Print one JSON object: matrix, series, time_constant, energy, model (SI)");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
