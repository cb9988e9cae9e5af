// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/coil_system.h"
#include "cli/design_texts.h"
#include "commands/calculate_command.h"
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

// How a design became a computed coil system, or why not.
struct ComputedDesign {
  CoilSystem system;
  CalculateTextsResult result;
  std::vector<WrittenText> merrittWrites;
  // Set when the Merritt layout itself refused (a text that did not convert, a fault); then
  // `result` holds that outcome and message and no calculation ran.
  bool merrittRefused = false;
};

// Collects the texts, applies the Merritt layout if asked, and runs the window's Calculate on
// them through the command layer.
ComputedDesign ComputeDesign(const DesignOptions& options);

// ComputeDesign for a command that needs the whole calculation: throws RefusedDesign with the
// refusal's text when the design did not compute.
ComputedDesign ComputeAcceptedDesign(const DesignOptions& options);

}  // namespace tessavar::cli
