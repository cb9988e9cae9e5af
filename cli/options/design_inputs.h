// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/field/placement.h"
#include "calc/coil_system.h"
#include "commands/calculated_design.h"
#include "commands/input_fields.h"

namespace CLI {
class App;
}

namespace tessavar::cli {

// The inputs every subcommand takes: FIELD=TEXT assignments, a design file, the separator, the
// kind of source and the Merritt layout.
struct DesignOptions {
  std::vector<std::string> assignments;
  std::string designFile;
  bool designFileGiven = false;  // so that an empty name is refused, not taken for none
  std::string separator = ".";
  bool current = false;
  bool merritt = false;
};

void AddDesignOptions(CLI::App& command, DesignOptions& options);

// The window's default texts, then the design file's, then the command line's, with the
// separator and the source kind. Throws UsageError for an unknown field name, a name given twice
// on the command line, an assignment without "=", a bad separator or a bad design file.
DesignTexts CollectDesignTexts(const DesignOptions& options);

// The window's default texts ('.' as the separator, a voltage source) with a design file's
// members over them, as --design takes them; throws UsageError for an unknown field name.
DesignTexts DesignFileTexts(const std::vector<std::pair<std::string, std::string>>& members);

// The collected texts through the Merritt layout (if asked) and Calculate (CalculateDesign).
CalculatedDesign CalculateDesignOf(const DesignOptions& options);

// CalculateDesignOf for a command that needs the whole calculation: throws RefusedDesign with
// the refusal's text when the design did not compute.
CalculatedDesign ComputeAcceptedDesign(const DesignOptions& options);

// The one rule for a design without field at the centre, for every command that measures a
// deviation from it: the source of the accepted design `s` in `model` with its coils as built,
// or RefusedDesign with analysis::kNoCentreField when there is no field there, and when a
// filament passes through the centre (the field is singular there).
std::unique_ptr<analysis::FieldSource> MakeDeviationSource(
    const analysis::FieldModel& model, const CoilSystem& s,
    const analysis::CoilsAsBuilt& built = {});

}  // namespace tessavar::cli
