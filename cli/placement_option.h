// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/placed_source.h"
#include "cli/model_option.h"

namespace CLI {
class App;
}

namespace tessavar::cli {

// --place COIL=DX,DY,DZ[,RX,RY,RZ], repeatable, one per coil: the coil shifted by DX, DY, DZ (m)
// and turned about its own centre and the fixed axes, first about X by RX, then Y by RY, then Z
// by RZ (degrees).
void AddPlaceOption(CLI::App& command, std::vector<std::string>& places);

struct PlacementChoice {
  bool given = false;
  analysis::CoilsAsBuilt errors;
};

// Throws UsageError for an unknown coil, a coil given twice, a count of numbers other than 3 or
// 6, or a number that is not a finite number.
PlacementChoice ParsePlacements(const std::vector<std::string>& places);

// The source of a computed design with its coils placed; the nominal source when nothing is
// placed. The deviation variant throws RefusedDesign when there is no field at the centre.
std::unique_ptr<analysis::FieldSource> MakePlacedSource(const analysis::FieldModel& model,
                                                        const CoilSystem& s,
                                                        const PlacementChoice& placement);
std::unique_ptr<analysis::FieldSource> MakePlacedDeviationSource(const analysis::FieldModel& model,
                                                                 const CoilSystem& s,
                                                                 const PlacementChoice& placement);

}  // namespace tessavar::cli
