// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc field: the field of a design on a line or a grid, as a CSV table.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>

#include "analysis/field_csv.h"
#include "cli/design_inputs.h"
#include "cli/interruption.h"
#include "cli/model_option.h"
#include "cli/output_file.h"
#include "cli/placement_option.h"
#include "cli/progress_bar.h"
#include "cli/range_options.h"
#include "cli/standard_output.h"
#include "cli/subcommands.h"
#include "cli/usage_error.h"

namespace tessavar::cli {

namespace {

struct FieldOptions {
  DesignOptions design;
  std::string from, to, steps, grid, output, model;
  std::vector<std::string> places;
  bool gradient = false;
  bool outputGiven = false;  // so that an empty name is refused, not taken for stdout
};

analysis::SamplePoints PointsOf(const FieldOptions& o) {
  const bool line = !o.from.empty() || !o.to.empty() || !o.steps.empty();
  if (line == !o.grid.empty())
    throw UsageError("give either --from, --to and --steps, or --grid");
  if (!line) {
    const auto axes = ParseGrid(o.grid);
    return analysis::SamplePoints::Grid(axes[0], axes[1], axes[2]);
  }
  if (o.from.empty() || o.to.empty() || o.steps.empty())
    throw UsageError("a line needs all of --from, --to and --steps");
  const analysis::Point from = ParsePoint(o.from, "--from");
  const analysis::Point to = ParsePoint(o.to, "--to");
  const std::int64_t steps = ParseCount(o.steps, "--steps");
  if (steps == 1 && (from.x != to.x || from.y != to.y || from.z != to.z))
    throw UsageError("--steps 1 gives one point, but --from and --to differ");
  return analysis::SamplePoints::Line(from, to, steps);
}

ExitStatus Run(const FieldOptions& o) {
  const analysis::SamplePoints points = PointsOf(o);
  const ModelChoice model = ParseModel(o.model);
  const PlacementChoice placement = ParsePlacements(o.places);
  const ComputedDesign d = ComputeAcceptedDesign(o.design);
  const std::unique_ptr<analysis::FieldSource> source =
      MakePlacedSource(model, d.system, placement);
  // The gradient comes from the placed coils' closed form; with nothing placed they are the
  // nominal coils and give the same field bit for bit.
  std::optional<analysis::PlacedSource> built;
  analysis::RowGradient gradient;
  if (o.gradient) {
    built.emplace(d.system, placement.errors, BuiltModelOf(model));
    gradient = [&built](const analysis::Point& p) {
      const analysis::Matrix3 g = built->GradientAt(p.x, p.y, p.z);
      return std::array<long double, 9>{g[0][0], g[0][1], g[0][2], g[1][0], g[1][1],
                                        g[1][2], g[2][0], g[2][1], g[2][2]};
    };
  }
  // The table's columns are fixed; the model chosen is named beside it, on stderr.
  if (model.given) {
    std::fprintf(stderr, "tessavar-calc field: model %s, relative error estimate %.2Lg\n",
                 source->ModelName().c_str(), source->RelativeErrorEstimate());
  }

  std::optional<OutputFile> file;
  if (o.outputGiven)
    file.emplace(o.output);
  auto sink = [&](std::string_view bytes) {
    if (file) {
      file->Write(bytes);
    } else {
      WriteStandardOutput(bytes);
    }
  };
  const InterruptionWatch watch;
  bool complete = false;
  {
    ProgressBar bar(points.Count());
    complete = analysis::WriteFieldCsv(
        *source, points, sink,
        [&](std::int64_t rows) {
          bar.Show(rows);
          return !InterruptionWatch::Interrupted();
        },
        gradient);
  }
  if (!complete) {
    std::fprintf(stderr, "tessavar-calc field: interrupted%s\n", file ? "; no file written" : "");
    return ExitStatus::kInterrupted;
  }
  if (file)
    file->Commit();
  return ExitStatus::kDone;
}

}  // namespace

Subcommand AddFieldCommand(CLI::App& program) {
  auto o = std::make_shared<FieldOptions>();
  CLI::App* command = program.add_subcommand(
      "field",
      "Evaluate the field on a line or a grid and write it as CSV (x,y,z,Bx,By,Bz,B,"
      "angle,deviation; m, T, degrees)");
  AddDesignOptions(*command, o->design);
  command->add_option("--from", o->from, "The first point of the line, X,Y,Z in m")
      ->type_name("X,Y,Z");
  command->add_option("--to", o->to, "The last point of the line, X,Y,Z in m")->type_name("X,Y,Z");
  command->add_option("--steps", o->steps, "The number of points of the line, both ends included")
      ->type_name("N");
  command->add_option("--grid", o->grid, "A grid: NX points from X0 to X1 inclusive, and so on")
      ->type_name("X0:X1:NX,Y0:Y1:NY,Z0:Z1:NZ");
  AddModelOption(*command, o->model);
  AddPlaceOption(*command, o->places);
  command->add_flag("--gradient", o->gradient,
                    "Add the nine columns of the gradient dBx/dx, dBx/dy, ... dBz/dz (T/m), in "
                    "closed form");
  command
      ->add_option("--output", o->output,
                   "Write the table to this file (completed or not at all) instead of stdout")
      ->type_name("FILE")
      ->each([o](const std::string&) { o->outputGiven = true; });
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
