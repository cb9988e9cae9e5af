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

void PrintTable(const analysis::InductanceMatrix& m, const analysis::DriveFigures& f, bool energy) {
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
  if (energy)
    std::printf("energy L I^2 / 2   %.7Lg J\n", f.energy);
}

void PrintJson(const analysis::InductanceMatrix& m, const analysis::DriveFigures& f, bool energy) {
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
  out["energy"] = energy ? nlohmann::ordered_json(static_cast<double>(f.energy)) : nullptr;
  out["model"] = kInductanceModel;
  std::printf("%s\n", out.dump().c_str());
}

ExitStatus Run(const InductanceOptions& o) {
  const PlacementChoice placement = ParsePlacements(o.places);
  const ComputedDesign d = ComputeAcceptedDesign(o.design);
  // Placed coils: the mutual inductances of the placed mean turns (Neumann's integral for
  // turned ones).
  const analysis::InductanceMatrix m =
      placement.given ? analysis::PlacedCoilInductances(d.system, placement.errors)
                      : analysis::CoilInductances(d.system);
  const analysis::DriveFigures f = analysis::DriveFiguresOf(d.system, m);
  // With no current the inductances stand, but there is no stored energy to give: they are
  // printed, and the run ends as a request the program cannot answer in full.
  const bool energy = d.system.I != 0;
  if (o.json)
    PrintJson(m, f, energy);
  else
    PrintTable(m, f, energy);
  FinishStandardOutput();
  if (!energy) {
    std::fprintf(stderr,
                 "tessavar-calc inductance: the design carries no current (I = 0), so it "
                 "stores no energy; give eSource1 a non-zero voltage or, with --current, "
                 "current\n");
    return ExitStatus::kUsage;
  }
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
