// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/placement_option.h"

#include <CLI/CLI.hpp>

#include "analysis/coil_contact.h"
#include "cli/design_inputs.h"
#include "cli/usage_error.h"
#include "commands/options/placement_options.h"

namespace tessavar::cli {

void AddPlaceOption(CLI::App& command, std::vector<std::string>& places) {
  command
      .add_option("--place", places,
                  "Place a coil out of its nominal place: shifted by DX,DY,DZ (m) and turned "
                  "about its own centre and the fixed axes by RX, then RY, then RZ (degrees); "
                  "one per coil, repeatable")
      ->type_name("COIL=DX,DY,DZ[,RX,RY,RZ]");
}

PlacementChoice ParsePlacements(const std::vector<std::string>& places) {
  const options::Placements placements = options::ParsePlacements(places);
  return {placements.given, placements.errors};
}

std::unique_ptr<analysis::FieldSource> MakePlacedSource(const analysis::FieldModel& model,
                                                        const CoilSystem& s,
                                                        const PlacementChoice& placement) {
  if (!placement.given)
    return analysis::MakeFieldSource(model, s);
  return std::make_unique<analysis::PlacedSource>(s, placement.errors, model);
}

std::unique_ptr<analysis::FieldSource> MakePlacedDeviationSource(const analysis::FieldModel& model,
                                                                 const CoilSystem& s,
                                                                 const PlacementChoice& placement) {
  // The nominal design has a field at its centre exactly when it carries a current, and so has
  // the design placed: the nominal source's check serves both.
  std::unique_ptr<analysis::FieldSource> nominal = MakeDeviationSource(model, s);
  // The reference B0 of every deviation is singular on a filament through the centre.
  if (const auto refusal =
          analysis::SingularCentreRefusal(analysis::FilamentGeometry(s, placement.errors, model)))
    throw RefusedDesign(*refusal);
  if (!placement.given)
    return nominal;
  return MakePlacedSource(model, s, placement);
}

}  // namespace tessavar::cli
