// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc field: the field of a design on a line, a grid or a list of points, as a CSV
// table or a numpy file.
#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "analysis/field/coil_contact.h"
#include "analysis/field/placed_source.h"
#include "analysis/table/field_csv.h"
#include "analysis/table/field_npy.h"
#include "cli/commands/subcommands.h"
#include "cli/options/design_inputs.h"
#include "cli/options/model_option.h"
#include "cli/options/placement_option.h"
#include "cli/options/points_file.h"
#include "cli/options/system_inputs.h"
#include "cli/options/system_source_inputs.h"
#include "cli/options/usage_error.h"
#include "cli/output/interruption.h"
#include "cli/output/output_file.h"
#include "cli/output/progress_bar.h"
#include "cli/output/standard_output.h"
#include "cli/output/system_notes.h"
#include "commands/options/option_numbers.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// CLI11 writes the texts here and Run parses them later, so a bad point, grid or count is told by
// Run. An empty from, to, steps, grid or points counts as not given; output and npyNumber have
// flags of their own for that.
struct FieldOptions {
  DesignOptions design;
  SystemOptions system;
  std::string from, to, steps, grid, points, output, model;
  std::vector<std::string> places;
  bool gradient = false;
  bool outputGiven = false;  // so that an empty name is refused, not taken for stdout
  std::string npyNumber;
  bool npyNumberGiven = false;
};

// "-" is the standard output, as "--points -" is the standard input.
bool ToFile(const FieldOptions& o) {
  // An empty name that was given still counts as a file and goes on to OutputFile; without the
  // option, or with "-", the table goes to the standard output.
  return o.outputGiven && o.output != "-";
}

// A name ending in ".npy" in any case ("x.NPY" too), as file managers match extensions.
bool IsNpyPath(const std::string& path) {
  // The name needs a character before the extension: ".npy" alone is 4 long and gives false,
  // "a.npy" is 5 long and is cut at index 1. The test also keeps size() - 4 from wrapping round
  // for shorter names.
  if (path.size() <= 4)
    return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".npy";
}

// No value means that the option was absent, which is not the same as float64: Run refuses an
// explicit float64 without a .npy file, but fills in the default when nothing was asked.
std::optional<analysis::NpyNumber> NpyNumberOf(const FieldOptions& o) {
  if (!o.npyNumberGiven)
    return std::nullopt;
  const std::string& text = o.npyNumber;
  std::string lower = text;
  for (char& c : lower)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "float64")
    return analysis::NpyNumber::kFloat64;
  if (lower == "longdouble")
    return analysis::NpyNumber::kLongDouble;
  // The message shows the text as typed, not the folded copy; an empty value matches neither name
  // and ends here too.
  throw UsageError("--npy-dtype '" + EchoText(text) + "' is neither float64 nor longdouble");
}

analysis::TablePoints PointsOf(const FieldOptions& o) {
  // One of the three line options is enough to count as a line, so --from beside --grid makes 2 in
  // the sum below and is refused, while --from alone makes 1 and is caught later by the test for
  // all three. Nothing given makes 0.
  const bool line = !o.from.empty() || !o.to.empty() || !o.steps.empty();
  if (int{line} + int{!o.grid.empty()} + int{!o.points.empty()} != 1)
    throw UsageError("give either --from, --to and --steps, or --grid, or --points");
  if (!o.points.empty())
    return analysis::TablePoints(ReadPointsFile(o.points));
  if (!line) {
    const auto axes = options::ParseGrid(o.grid);
    return analysis::SamplePoints::Grid(axes[0], axes[1], axes[2]);
  }
  if (o.from.empty() || o.to.empty() || o.steps.empty())
    throw UsageError("a line needs all of --from, --to and --steps");
  const Vector3 from = options::ParsePoint(o.from, "--from");
  const Vector3 to = options::ParsePoint(o.to, "--to");
  const std::int64_t steps = options::ParseCount(o.steps, "--steps");
  // A single point can stand for both ends only when they are equal, compared exactly: 0,0,0 to
  // 0,0,1 with one step is refused, 0,0,1 to 0,0,1 passes.
  if (steps == 1 && (from.x != to.x || from.y != to.y || from.z != to.z))
    throw UsageError("--steps 1 gives one point, but --from and --to differ");
  return analysis::SamplePoints::Line(from, to, steps);
}

// The nine columns of a gradient, row by row.
std::array<long double, 9> GradientRow(const analysis::Matrix3& g) {
  // Entry 3 * i + j is g[i][j], the order that the help of --gradient gives: index 5 is g[1][2],
  // dBy/dz.
  return {g[0][0], g[0][1], g[0][2], g[1][0], g[1][1], g[1][2], g[2][0], g[2][1], g[2][2]};
}

// What the table is computed from: the deviation source of a design or a system, its gradient
// when asked, and its filaments, which no point may lie on.
struct TableSource {
  // Shared, because for a system the gradient function holds the same source.
  std::shared_ptr<const analysis::FieldSource> field;
  analysis::RowGradient gradient;
  std::unique_ptr<analysis::FilamentGeometry> filaments;
  std::vector<std::string> notes;  // a system's SystemNoteLines
};

// The field, the gradient and the filaments are all built from the same design, placement and
// model. They have to stay so: points tested against other coils than those the field comes from
// could still be singular.
TableSource DesignTableSource(const FieldOptions& o, const analysis::FieldModel& model) {
  const analysis::CoilsAsBuilt placement = ParsePlacements(o.places);
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  TableSource table;
  table.field = MakeDeviationSource(model, d.system, placement);
  // The gradient comes from the placed coils' closed form; with nothing placed they are the
  // nominal coils and give the same field bit for bit.
  if (o.gradient) {
    // The lambda holds the source by shared pointer, since the table writer calls it after this
    // function has returned.
    const auto built = std::make_shared<analysis::PlacedSource>(d.system, placement, model);
    table.gradient = [built](const Vector3& p) {
      return GradientRow(built->GradientAt(p.x, p.y, p.z));
    };
  }
  table.filaments = std::make_unique<analysis::FilamentGeometry>(d.system, placement, model);
  return table;
}

TableSource SystemTableSource(const FieldOptions& o, const ModelChoice& model) {
  SystemInputs inputs = LoadSystemInputs(o.system, o.places, model.model);
  // This has to come before the move below, which takes the source out of inputs.
  RequireSystemDeviation(*inputs.source);
  TableSource table;
  // One source serves the field, the gradient and the filaments. The move takes only the source,
  // so system and drive are still there for the notes.
  const std::shared_ptr<const analysis::SystemSource> source = std::move(inputs.source);
  table.field = source;
  if (o.gradient) {
    table.gradient = [source](const Vector3& p) {
      return GradientRow(source->GradientAt(p.x, p.y, p.z));
    };
  }
  table.filaments = std::make_unique<analysis::FilamentGeometry>(*source);
  table.notes = SystemNoteLines(inputs.system, inputs.drive);
  return table;
}

// Contradictions between options are refused first, then the points are read, and only then is the
// design or system calculated, so a typing mistake there costs no work. A file counts only once it
// is committed at the end.
ExitStatus Run(const FieldOptions& o) {
  RequireOneDescription(o.design, o.system);
  const bool npy = ToFile(o) && IsNpyPath(o.output);
  const std::optional<analysis::NpyNumber> npyNumber = NpyNumberOf(o);
  if (o.gradient && npy)
    throw UsageError("--gradient adds columns to the CSV table only, not to a .npy file");
  if (npyNumber && !npy)
    throw UsageError("--npy-dtype needs an --output file ending in .npy");
  if (o.system.file == "-" && o.points == "-")
    throw UsageError("--system - and --points - cannot both read the standard input");
  const analysis::TablePoints points = PointsOf(o);
  const ModelChoice model = ParseModel(o.model);
  const TableSource table =
      SystemGiven(o.system) ? SystemTableSource(o, model) : DesignTableSource(o, model.model);
  const analysis::FieldSource& source = *table.field;
  // The table's columns are fixed; the model chosen is named beside it, on stderr, and so is
  // what a system's figures depend on.
  if (model.given) {
    std::fprintf(stderr, "tessavar-calc field: model %s, relative error estimate %.2Lg\n",
                 source.ModelName().c_str(), source.RelativeErrorEstimate());
  }
  PrintSystemNotes("field", table.notes);

  // Set up before the first point is evaluated, so that a path that cannot be used is told early.
  // Empty means the standard output.
  std::optional<OutputFile> file;
  if (ToFile(o))
    file.emplace(o.output);
  auto sink = [&](std::string_view bytes) {
    if (file) {
      file->Write(bytes);
    } else {
      WriteStandardOutput(bytes);
    }
  };
  // Needed before the check of the points, which polls it as well, and kept until Run returns.
  const InterruptionWatch watch;
  // The points are held against the filaments before the first row goes out, so a refusal leaves
  // no half table on the standard output.
  if (const auto refusal = analysis::SingularPointsRefusal(*table.filaments, points,
                                                           &InterruptionWatch::Interrupted))
    throw RefusedDesign(*refusal);
  bool complete = false;
  {
    // The inner block ends the bar's life before any message below is printed.
    ProgressBar bar(points.Count());
    // Called with the rows done so far; returning false asks the writer to stop, and complete is
    // then false.
    const analysis::TableProgress progress = [&](std::int64_t rows) {
      bar.Show(rows);
      return !InterruptionWatch::Interrupted();
    };
    complete =
        npy ? analysis::WriteFieldNpy(
                  source, points, npyNumber.value_or(analysis::NpyNumber::kFloat64), sink, progress)
            : analysis::WriteFieldCsv(source, points, sink, progress, table.gradient);
  }
  // Returning without Commit is what keeps a partial table from becoming the output file; rows
  // already sent to the standard output stay there.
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
  // CLI11 keeps references to the members and fills them while parsing, after this function has
  // returned; the callbacks and the returned function share ownership so that they stay valid.
  auto o = std::make_shared<FieldOptions>();
  CLI::App* command = program.add_subcommand(
      "field",
      "Evaluate the field on a line, a grid or a list of points and write it as CSV (x,y,z,Bx,By,"
      "Bz,B,angle,deviation; m, T, degrees) or as a numpy .npy file of the same fields");
  AddDesignOptions(*command, o->design);
  AddSystemOptions(*command, o->system);
  command->add_option("--from", o->from, "The first point of the line, X,Y,Z in m")
      ->type_name("X,Y,Z");
  command->add_option("--to", o->to, "The last point of the line, X,Y,Z in m")->type_name("X,Y,Z");
  command->add_option("--steps", o->steps, "The number of points of the line, both ends included")
      ->type_name("N");
  command->add_option("--grid", o->grid, "A grid: NX points from X0 to X1 inclusive, and so on")
      ->type_name("X0:X1:NX,Y0:Y1:NY,Z0:Z1:NZ");
  command
      ->add_option("--points", o->points,
                   "Points read from a file ('-' for stdin): CSV rows x,y,z (an x,y,z header line "
                   "allowed, lines of at most 1024 bytes) or an (N, 3) .npy array of float64 or "
                   "longdouble; at most 100000000 points")
      ->type_name("FILE");
  AddModelOption(*command, o->model);
  AddPlaceOption(*command, o->places);
  command->add_flag("--gradient", o->gradient,
                    "Add the nine columns of the gradient dBx/dx, dBx/dy, ... dBz/dz (T/m), in "
                    "closed form");
  command
      ->add_option("--output", o->output,
                   "Write the table to this file (completed or not at all) instead of stdout ('-' "
                   "for stdout); a name ending in .npy (in any case) gives a numpy structured "
                   "array with the CSV's fields")
      ->type_name("FILE")
      ->each([o](const std::string&) { o->outputGiven = true; });
  command
      ->add_option("--npy-dtype", o->npyNumber,
                   "The numbers of a .npy output: float64 (the default) or longdouble (the 80-bit "
                   "values unrounded, '<f16')")
      ->type_name("TYPE")
      ->each([o](const std::string&) { o->npyNumberGiven = true; });
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
