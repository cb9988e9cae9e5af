// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Draws the maps of the window's default design in the xz and xy planes through the centre, as
// PNG and SVG: render_default_maps <folder> [resolution].

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "analysis/region/plane_map.h"
#include "cli/map/map_picture.h"
#include "cli/output/output_file.h"
#include "commands/calculate_command.h"
#include "commands/input_fields.h"

// Computes the default design, then samples each plane once and encodes that one map in both
// formats, so a plane's PNG and SVG show the same samples. The exit status is 2 when the folder
// argument is missing, 1 when the design is refused or an exception is caught, and 0 after the
// four files are committed. The first exception ends the run, so later files are not attempted.
int main(int argc, char** argv) {
  using namespace tessavar;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder> [resolution]\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const int resolution = argc > 2 ? std::atoi(argv[2]) : 301;
  CoilSystem s;
  const CalculateTextsResult result = CalculateFromTexts(s, kDefaultInputTexts, skVoltage, U'.');
  if (result.outcome != CommandOutcome::kComputed) {
    std::fprintf(stderr, "the default design was refused: %s\n", result.message.c_str());
    return 1;
  }
  // Built after the outcome is checked, so a refused design is not sampled.
  const analysis::ThinTurnSource field(s);
  try {
    for (const auto& [plane, name] :
         {std::pair{analysis::Plane::kXZ, "xz"}, std::pair{analysis::Plane::kXY, "xy"}}) {
      const analysis::DeviationMap map = analysis::SampleDeviationMap(
          field, s, plane, 0, analysis::DefaultExtent(s, plane), resolution, {1E-3L, 1E-2L});
      for (const auto& [format, extension] : {std::pair{cli::PictureFormat::kPng, ".png"},
                                              std::pair{cli::PictureFormat::kSvg, ".svg"}}) {
        // A folder "out" gives out/map_xz.png, out/map_xz.svg and the same pair for xy.
        cli::OutputFile file(folder + "/map_" + name + extension);
        file.Write(cli::MapPictureBytes(map, format));
        file.Commit();
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
