// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/system/system.h"
#include "analysis/system/system_source.h"
#include "analysis/system/target_field.h"
#include "cli/options/system_inputs.h"

namespace tessavar::cli {

// A system as the field analyses take it: --system (with --mu0) driven to --target-field in the
// model, its coils placed by --place NAME=..., and its source in the model as built.
struct SystemInputs {
  analysis::System system;
  std::optional<analysis::TargetDrive> drive;  // with --target-field
  std::unique_ptr<analysis::SystemSource> source;
};

// LoadDrivenSystem, then the placements (options::ParsePlacements' rules by the coils' names)
// and the source. Throws UsageError for a bad file or option (options::OptionError for a bad
// --place) and RefusedDesign for a model the coils cannot be evaluated in (a coil without
// winding in the whole-winding model) or a target no circuit gives any field for.
SystemInputs LoadSystemInputs(const SystemOptions& options, const std::vector<std::string>& places,
                              const analysis::FieldModel& model);

// The one rule for a deviation from the centre field, for a system: RefusedDesign with
// DeviationRefusal's text when a filament passes through the centre or there is no field there,
// and when the field there lies beyond 1E100 T (currents that no analysis can square).
void RequireSystemDeviation(const analysis::SystemSource& source);

}  // namespace tessavar::cli
