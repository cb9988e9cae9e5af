// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>

#include "analysis/field_source.h"
#include "calc/coil_system.h"

namespace CLI {
class App;
}

namespace tessavar::cli {

// The field model of --model: "thin-turn" (the window's, the default), "winding" (the whole
// winding at its default grid) or "winding=NxM" (N nodes across the thickness, M along the
// height, each 1 to 64).
struct ModelChoice {
  bool given = false;  // --model appeared on the command line: the output then names the model
  bool winding = false;
  int radial = 0;
  int height = 0;
};

void AddModelOption(CLI::App& command, std::string& model);

// Throws UsageError for a text that names no model or a grid of 0 or more than 64 nodes.
ModelChoice ParseModel(const std::string& model);

// What the output names: "thin-turn", "winding=6x6".
std::string ModelName(const ModelChoice& choice);

// The source of a computed design.
std::unique_ptr<analysis::FieldSource> MakeFieldSource(const ModelChoice& choice,
                                                       const CoilSystem& s);

// The source of a computed design whose deviation from the centre field is asked for: throws
// RefusedDesign when there is no field at the centre (no current) to compare with.
std::unique_ptr<analysis::FieldSource> MakeDeviationSource(const ModelChoice& choice,
                                                           const CoilSystem& s);

}  // namespace tessavar::cli
