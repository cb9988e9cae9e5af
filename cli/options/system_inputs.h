// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

#include "analysis/field/field_model.h"
#include "analysis/system/system.h"
#include "analysis/system/target_field.h"
#include "cli/options/design_inputs.h"

namespace CLI {
class App;
}

namespace tessavar::cli {

// A system described by its file in place of the design options: --system FILE ("-" for the
// standard input), --mu0 window|codata2018 over the file's constant, --target-field BX,BY,BZ (T)
// for the circuits' currents.
struct SystemOptions {
  std::string file;
  std::string mu0;
  std::string targetField;
  bool withTarget = true;  // false: the subcommand takes no --target-field
};

void AddSystemOptions(CLI::App& command, SystemOptions& options);

// Whether the command line describes a system (--system given).
bool SystemGiven(const SystemOptions& options);

// Throws UsageError when --system comes with any design option (FIELD=TEXT, --design,
// --merritt, --current), or --mu0 / --target-field without --system.
void RequireOneDescription(const DesignOptions& design, const SystemOptions& system);

// The system of --system with --mu0 applied (UsageError for a bad file or option).
analysis::System LoadSystem(const SystemOptions& options);

// LoadSystem driven to --target-field in `model` when given (RefusedDesign when the circuits
// give no field at the centre); `drive` receives how the target was reached.
analysis::System LoadDrivenSystem(const SystemOptions& options, const analysis::FieldModel& model,
                                  std::optional<analysis::TargetDrive>* drive = nullptr);

}  // namespace tessavar::cli
