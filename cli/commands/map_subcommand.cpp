// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc map: the deviation on a plane through the system, drawn as a picture.
#include <CLI/CLI.hpp>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/field/stop_request.h"
#include "analysis/region/plane_map.h"
#include "analysis/region/system_sections.h"
#include "calc/field.h"
#include "cli/commands/subcommands.h"
#include "cli/map/map_picture.h"
#include "cli/options/design_inputs.h"
#include "cli/options/model_option.h"
#include "cli/options/placement_option.h"
#include "cli/options/system_inputs.h"
#include "cli/options/system_source_inputs.h"
#include "cli/options/usage_error.h"
#include "cli/output/interruption.h"
#include "cli/output/output_file.h"
#include "cli/output/system_notes.h"
#include "commands/options/option_numbers.h"
#include "commands/options/plane_option.h"
#include "commands/options/tolerance_options.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// Fewer points along the longer side would not show the deviation's shape.
constexpr int kMinResolution = 16;

// What the parser fills, still as text. The defaults of at and resolution are texts too, so they
// pass through the same parsers and range checks as typed values. The design and the system are
// alternatives, of which Run accepts one.
struct MapOptions {
  DesignOptions design;
  SystemOptions system;
  std::string plane, at = "0", extent, output, model;
  std::string resolution = "400";
  // Starts with the default contour lines; values given with --tolerance replace them instead of
  // adding to them.
  std::vector<std::string> tolerances = options::kDefaultTolerances;
  std::vector<std::string> places;
};

// The ranges of --extent, each within what a picture can show.
analysis::PlaneExtent ExtentOf(const std::string& text) {
  // The horizontal range comes first: "-1:1,-2:2" gives r = {-1, 1, -2, 2}, so r[0] and r[1] are
  // horizontal, r[2] and r[3] vertical.
  const std::array<long double, 4> r = options::ParseRectangle(text, "--extent");
  for (const auto& [from, to, name] :
       {std::tuple{r[0], r[1], "horizontal"}, std::tuple{r[2], r[3], "vertical"}}) {
    // The first range with a problem ends the loop, so with two bad ranges the horizontal one is
    // told.
    if (const auto problem = RangeProblem(from, to))
      throw UsageError("--extent " + Quoted(text) + ": the " + name + " range " + *problem);
  }
  return {r[0], r[1], r[2], r[3]};
}

// A design's map, written to --output. The picture is painted whole in memory,
// then written under a temporary name and renamed: a failure to write it leaves nothing, and the
// message is the file system's. The file is opened first, so that a path it cannot be written to
// is told before the work.
void DesignPicture(const MapOptions& o, analysis::Plane plane, long double at,
                   const std::optional<analysis::PlaneExtent>& extent, int resolution,
                   const std::vector<long double>& tolerances, PictureFormat format,
                   const ModelChoice& model) {
  const analysis::CoilsAsBuilt placement = ParsePlacements(o.places);
  // Kept until the end of the function, as its system is used for the source, the default extent
  // and the sampling.
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  OutputFile file(o.output);
  // Ctrl+C ends the sampling within one evaluation of the field, in any model.
  const InterruptionWatch watch;
  // The wrapper asks Interrupted while the map is sampled; the sampling itself needs no knowledge
  // of signals.
  const analysis::StoppableSource source(MakeDeviationSource(model.model, d.system, placement),
                                         &InterruptionWatch::Interrupted);
  // A typed extent has been checked by ExtentOf and is used as it is.
  const analysis::PlaneExtent range = extent ? *extent : analysis::DefaultExtent(d.system, plane);
  const std::string picture = MapPictureBytes(
      analysis::SampleDeviationMap(source, d.system, plane, at, range, resolution, tolerances),
      format);
  // A stopped sampling has no full picture to show, so this must stand before Write and Commit: an
  // interrupted map is not put under the output's name.
  ThrowIfInterrupted();
  file.Write(picture);
  file.Commit();
}

// The same for a system: its coils as built drawn where the plane cuts them, in any pose; what
// its figures depend on told on stderr.
void SystemPicture(const MapOptions& o, analysis::Plane plane, long double at,
                   const std::optional<analysis::PlaneExtent>& extent, int resolution,
                   const std::vector<long double>& tolerances, PictureFormat format,
                   const ModelChoice& model) {
  // Loads the system together with its drive and the source of its field, with the placements
  // already taken into account, so that extent, sampling and notes rest on the same inputs.
  const SystemInputs inputs = LoadSystemInputs(o.system, o.places, model.model);
  // Asked before the extent is worked out and the file opened, so a system without a usable
  // deviation is refused early.
  RequireSystemDeviation(*inputs.source);
  analysis::PlaneExtent range{};
  if (extent) {
    range = *extent;
  } else {
    // Taken from the source and not from the system file's coils, so the range follows the coils
    // as built.
    range = analysis::SystemExtent(*inputs.source, plane);
    for (const auto& [from, to, name] : {std::tuple{range.h0, range.h1, "horizontal"},
                                         std::tuple{range.v0, range.v1, "vertical"}}) {
      // A derived range must pass the same check as a typed one. The message speaks of the coils,
      // since the user typed no range, and points to --extent as the way out.
      if (const auto problem = RangeProblem(from, to))
        throw UsageError(std::string("the coils' ") + name + " range " + *problem +
                         "; give --extent");
    }
  }
  // Opened after the checks above, yet before the sampling, which is the long part.
  OutputFile file(o.output);
  const InterruptionWatch watch;
  // The sampling reads the field through this wrapper, while the bare source is passed beside it
  // for the system's coils.
  const analysis::StoppableSource source(*inputs.source, &InterruptionWatch::Interrupted);
  const std::string picture =
      MapPictureBytes(analysis::SampleSystemDeviationMap(source, *inputs.source, plane, at, range,
                                                         resolution, tolerances),
                      format);
  // As for a design, the check must come between the sampling and the writing.
  ThrowIfInterrupted();
  file.Write(picture);
  file.Commit();
  // Printed after the commit, so that a run which failed or was interrupted tells no notes about a
  // picture that does not exist.
  PrintSystemNotes("map", SystemNoteLines(inputs.system, inputs.drive));
}

// Checks the whole command line before either picture function does any field work, then picks the
// one for the description given. Both take the same parsed values, so a new option shared by them
// is parsed here once.
ExitStatus Run(const MapOptions& o) {
  RequireOneDescription(o.design, o.system);
  const analysis::Plane plane = options::PlaneOption(o.plane, "--plane");
  const long double at = options::ParseOptionNumber(o.at, "--at");
  if (const auto problem = CoordinateProblem(at))
    throw UsageError("--at " + Quoted(o.at) + " " + *problem);
  // Stays empty without --extent: the default depends on the coils, which are not loaded yet, so
  // each picture function works out its own.
  std::optional<analysis::PlaneExtent> extent;
  if (!o.extent.empty())
    extent = ExtentOf(o.extent);
  // The cast to int relies on the bounds passed here, which keep the count between kMinResolution
  // and kMaxMapResolution.
  const int resolution = static_cast<int>(options::ParseCount(
      o.resolution, "--resolution", kMinResolution, analysis::kMaxMapResolution));
  // The format follows from the ending of the output's name alone, so a name with another ending
  // is refused before anything is computed.
  const std::optional<PictureFormat> format = PictureFormatOf(o.output);
  if (!format)
    throw UsageError("--output " + Quoted(o.output) + " names no .png or .svg picture");
  // Counted before the values are parsed, so too many tolerances are told as such even when one of
  // them is also malformed.
  if (o.tolerances.size() > static_cast<std::size_t>(kMaxContours)) {
    throw UsageError("--tolerance is given " + std::to_string(o.tolerances.size()) +
                     " times; a map draws at most " + std::to_string(kMaxContours) +
                     " contour lines");
  }
  const std::vector<long double> tolerances = options::ParseTolerances(o.tolerances, "--tolerance");
  const ModelChoice model = ParseModel(o.model);
  if (SystemGiven(o.system))
    SystemPicture(o, plane, at, extent, resolution, tolerances, *format, model);
  else
    DesignPicture(o, plane, at, extent, resolution, tolerances, *format, model);
  return ExitStatus::kDone;
}

}  // namespace

// The parser writes into the shared options when the line is parsed and the run reads them later,
// so both need them to outlive this function.
Subcommand AddMapCommand(CLI::App& program) {
  auto o = std::make_shared<MapOptions>();
  CLI::App* command = program.add_subcommand(
      "map", "Draw the deviation from the centre field on a plane as a .png or .svg picture");
  AddDesignOptions(*command, o->design);
  AddSystemOptions(*command, o->system);
  command->add_option("--plane", o->plane, "The plane: xz, yz or xy")
      ->required()
      ->type_name("xz|yz|xy");
  command
      ->add_option("--at", o->at, "Where the plane cuts its third axis, m, within ±1E6 (default 0)")
      ->type_name("V");
  command
      ->add_option("--extent", o->extent,
                   "The ranges shown, in m, within ±1E6 (default: the coils and a margin)")
      ->type_name("H0:H1,V0:V1");
  command
      ->add_option("--resolution", o->resolution,
                   "Points along the longer side of the extent, " + std::to_string(kMinResolution) +
                       " to " + std::to_string(analysis::kMaxMapResolution) + " (default 400)")
      ->type_name("N");
  command
      ->add_option("--tolerance", o->tolerances,
                   "A tolerance from 1E-17 to below 1, drawn as a contour line; at most " +
                       std::to_string(kMaxContours) + " (default 1E-3, 1E-2)")
      ->type_name("E");
  AddModelOption(*command, o->model);
  AddPlaceOption(*command, o->places);
  command->add_option("--output", o->output, "The picture, FILE.png or FILE.svg (in any case)")
      ->required()
      ->type_name("FILE");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
