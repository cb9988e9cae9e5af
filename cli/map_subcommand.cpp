// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc map: the deviation on a plane through the system, drawn as a picture.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>

#include "analysis/plane_map.h"
#include "calc/field.h"
#include "cli/design_inputs.h"
#include "cli/map_picture.h"
#include "cli/model_option.h"
#include "cli/range_options.h"
#include "cli/subcommands.h"
#include "cli/tolerance_options.h"
#include "cli/usage_error.h"

namespace tessavar::cli {

namespace {

// The plane, position, extent, model and tolerances stay text until Run parses them, so wrong ones
// are reported there. An empty extent stands for the default range, an empty model for thin-turn.
struct MapOptions {
  DesignOptions design;
  std::string plane, at = "0", extent, output, model;
  int resolution = 400;
  std::vector<std::string> tolerances = kDefaultTolerances;
};

// Only the exact lower-case names match: "XZ" or "zx" ends in the UsageError.
analysis::Plane PlaneOf(const std::string& name) {
  if (name == "xz")
    return analysis::Plane::kXZ;
  if (name == "yz")
    return analysis::Plane::kYZ;
  if (name == "xy")
    return analysis::Plane::kXY;
  throw UsageError("--plane '" + name + "' is none of xz, yz, xy");
}

// The text must be longer than the ending, so a bare ".png" is no match. The size test also has to
// come first: for a shorter text the unsigned subtraction would wrap round.
bool EndsWith(const std::string& text, const char* end) {
  const std::string_view e(end);
  return text.size() > e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

// The map's own options are checked before ComputeAcceptedDesign, so a wrong one costs no
// calculation.
ExitStatus Run(const MapOptions& o) {
  const analysis::Plane plane = PlaneOf(o.plane);
  const long double at = ParseOptionNumber(o.at, "--at");
  // Stays unset without --extent, since the default range depends on the computed design, which
  // does not exist yet.
  std::optional<analysis::PlaneExtent> extent;
  if (!o.extent.empty()) {
    const auto r = ParseRectangle(o.extent, "--extent");
    extent = analysis::PlaneExtent{r[0], r[1], r[2], r[3]};
  }
  // 2048^2 samples of 16 bytes stay within 64 MiB.
  if (o.resolution < 16 || o.resolution > 2048)
    throw UsageError("--resolution " + std::to_string(o.resolution) +
                     " is not between 16 and 2048 points");
  // WriteMapPicture picks the format by the ending too, but its arguments include the sampled map,
  // so a wrong name would surface only after all that work.
  if (!EndsWith(o.output, ".png") && !EndsWith(o.output, ".svg"))
    throw UsageError("--output '" + o.output + "' names no .png or .svg picture");
  const std::vector<long double> tolerances = ParseTolerances(o.tolerances);
  const ModelChoice model = ParseModel(o.model);
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  // Throws for a design with no field at the centre, before any point is sampled.
  const std::unique_ptr<analysis::FieldSource> source = MakeDeviationSource(model.model, d.system);
  const analysis::PlaneExtent range = extent ? *extent : analysis::DefaultExtent(d.system, plane);
  // The picture is painted whole, then written under a temporary name and renamed; a failure
  // (a folder that cannot be written) leaves nothing and ends as a usage error.
  WriteMapPicture(
      analysis::SampleDeviationMap(*source, d.system, plane, at, range, o.resolution, tolerances),
      o.output);
  return ExitStatus::kDone;
}

}  // namespace

Subcommand AddMapCommand(CLI::App& program) {
  // The options below are bound to these members by reference and filled when the program parses
  // its command line, after this function has returned. The callback's copy of the pointer keeps
  // them alive until then.
  auto o = std::make_shared<MapOptions>();
  CLI::App* command = program.add_subcommand(
      "map", "Draw the deviation from the centre field on a plane as a .png or .svg picture");
  AddDesignOptions(*command, o->design);
  command->add_option("--plane", o->plane, "The plane: xz, yz or xy")
      ->required()
      ->type_name("xz|yz|xy");
  command->add_option("--at", o->at, "Where the plane cuts its third axis, m (default 0)")
      ->type_name("V");
  command
      ->add_option("--extent", o->extent,
                   "The ranges shown, in m (default: the coils and a margin)")
      ->type_name("H0:H1,V0:V1");
  // CLI11 converts this one to an int while parsing; the limits are checked in Run.
  command
      ->add_option("--resolution", o->resolution, "Points along the horizontal axis (default 400)")
      ->type_name("N");
  command
      ->add_option("--tolerance", o->tolerances,
                   "A tolerance drawn as a contour line; may be repeated (default 1E-3, 1E-2)")
      ->type_name("E");
  AddModelOption(*command, o->model);
  command->add_option("--output", o->output, "The picture, FILE.png or FILE.svg")
      ->required()
      ->type_name("FILE");
  // To be called after parsing: before it, the plane is still empty and PlaneOf throws.
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
