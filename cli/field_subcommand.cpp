// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc field: the field of a design on a line or a grid, as a CSV table.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "analysis/field_csv.h"
#include "cli/design_inputs.h"
#include "cli/interruption.h"
#include "cli/model_option.h"
#include "cli/output_file.h"
#include "cli/progress_bar.h"
#include "cli/range_options.h"
#include "cli/subcommands.h"
#include "cli/usage_error.h"

namespace tessavar::cli {

namespace {

// Evaluates the field of a design along a line or over a grid and writes it as CSV to standard
// output or to a file. Run settles the points, the model and the design before it opens the
// output. WriteFieldCsv then passes bytes to a sink and row counts to a callback, which moves the
// progress bar and polls for an interruption. A file is committed only when the table is complete.
struct FieldOptions {
  DesignOptions design;
  std::string from, to, steps, grid, output, model;
};

analysis::SamplePoints PointsOf(const FieldOptions& o) {
  const bool line = !o.from.empty() || !o.to.empty() || !o.steps.empty();
  // True when both forms are given or neither is: with no option at all, false == false throws,
  // and with --from and --grid together, true == true throws.
  if (line == !o.grid.empty())
    throw UsageError("give either --from, --to and --steps, or --grid");
  if (!line) {
    const auto axes = ParseGrid(o.grid);
    return analysis::SamplePoints::Grid(axes[0], axes[1], axes[2]);
  }
  // At least one of the three is present here, so this catches a line that is only partly
  // described.
  if (o.from.empty() || o.to.empty() || o.steps.empty())
    throw UsageError("a line needs all of --from, --to and --steps");
  const analysis::Point from = ParsePoint(o.from, "--from");
  const analysis::Point to = ParsePoint(o.to, "--to");
  const std::int64_t steps = ParseCount(o.steps, "--steps");
  // A single point is accepted only if both ends agree: 0,0,0 to 0,0,1 in one step would leave the
  // choice of end open.
  if (steps == 1 && (from.x != to.x || from.y != to.y || from.z != to.z))
    throw UsageError("--steps 1 gives one point, but --from and --to differ");
  return analysis::SamplePoints::Line(from, to, steps);
}

ExitStatus Run(const FieldOptions& o) {
  const analysis::SamplePoints points = PointsOf(o);
  const ModelChoice model = ParseModel(o.model);
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  const std::unique_ptr<analysis::FieldSource> source = MakeDeviationSource(model.model, d.system);
  // The table's columns are fixed; the model chosen is named beside it, on stderr.
  if (model.given) {
    std::fprintf(stderr, "tessavar-calc field: model %s, relative error estimate %.2Lg\n",
                 source->ModelName().c_str(), source->RelativeErrorEstimate());
  }

  std::optional<OutputFile> file;
  if (!o.output.empty())
    file.emplace(o.output);
  // A short write to standard output throws instead of leaving a truncated table unnoticed.
  auto sink = [&](std::string_view bytes) {
    if (file) {
      file->Write(bytes);
    } else if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
      throw UsageError(std::string("cannot write the standard output: ") + std::strerror(errno));
    }
  };
  const InterruptionWatch watch;
  bool complete = false;
  {
    // The block ends the bar's life before any message below goes to stderr.
    ProgressBar bar(points.Count());
    complete = analysis::WriteFieldCsv(*source, points, sink, [&](std::int64_t rows) {
      bar.Show(rows);
      return !InterruptionWatch::Interrupted();
    });
  }
  // This path returns without Commit, which is what the message about the file relies on.
  if (!complete) {
    std::fprintf(stderr, "tessavar-calc field: interrupted%s\n", file ? "; no file written" : "");
    return ExitStatus::kInterrupted;
  }
  if (file) {
    file->Commit();
  } else if (std::fflush(stdout) != 0) {
    throw UsageError(std::string("cannot write the standard output: ") + std::strerror(errno));
  }
  return ExitStatus::kDone;
}

}  // namespace

Subcommand AddFieldCommand(CLI::App& program) {
  // Shared with the returned callback, because parsing fills the fields after this function has
  // returned.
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
  command
      ->add_option("--output", o->output,
                   "Write the table to this file (completed or not at all) instead of stdout")
      ->type_name("FILE");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
