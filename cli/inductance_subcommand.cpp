// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc inductance: what the supply of the series connection sees: the matrix of self
// and mutual inductances, their sum, the time constant L/R and the stored energy L I^2 / 2.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "analysis/inductance.h"
#include "analysis/placed_inductance.h"
#include "cli/design_inputs.h"
#include "cli/placement_option.h"
#include "cli/standard_output.h"
#include "cli/subcommands.h"
#include "cli/usage_error.h"

namespace tessavar::cli {

namespace {

// What the figures rest on: mutual inductances of the mean turns, self-inductances by the
// geometric mean distance of the winding's section.
constexpr const char* kInductanceModel = "mean-turn mutuals, gmd self-inductances";

struct InductanceOptions {
  DesignOptions design;
  std::vector<std::string> places;
  bool json = false;
};

void PrintTable(const analysis::InductanceMatrix& m, const analysis::DriveFigures& f) {
  std::printf("Inductances in H (%s)\n", kInductanceModel);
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

void PrintJson(const analysis::InductanceMatrix& m, const analysis::DriveFigures& f) {
  nlohmann::ordered_json out;
  out["matrix"] = nlohmann::ordered_json::array();
  for (CoilIndex row : kCoils) {
    nlohmann::ordered_json line = nlohmann::ordered_json::array();
    for (CoilIndex column : kCoils)
      line.push_back(static_cast<double>(m.at(row, column)));
    out["matrix"].push_back(line);
  }
  out["series"] = static_cast<double>(f.inductance);
  out["time_constant"] = static_cast<double>(f.timeConstant);
  out["energy"] = static_cast<double>(f.energy);
  out["model"] = kInductanceModel;
  std::printf("%s\n", out.dump().c_str());
}

ExitStatus Run(const InductanceOptions& o) {
  const analysis::CoilsAsBuilt placement = ParsePlacements(o.places);
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  // The mutual inductances of the mean turns as placed (Neumann's integral for turned ones).
  const analysis::InductanceMatrix m = analysis::PlacedCoilInductances(d.system, placement);
  const analysis::DriveFigures f = analysis::DriveFiguresOf(d.system, m);
  // The inductances are the geometry's and need no current; without one the energy is 0 J.
  if (o.json)
    PrintJson(m, f);
  else
    PrintTable(m, f);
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
