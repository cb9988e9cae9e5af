// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/options/system_source_inputs.h"

#include "analysis/field/coil_contact.h"
#include "cli/options/usage_error.h"
#include "commands/options/placement_options.h"

namespace tessavar::cli {

SystemInputs LoadSystemInputs(const SystemOptions& options, const std::vector<std::string>& places,
                              const analysis::FieldModel& model) {
  SystemInputs inputs;
  inputs.system = LoadDrivenSystem(options, model, &inputs.drive);
  const analysis::SystemAsBuilt built = options::ParseSystemPlacements(places, inputs.system);
  try {
    inputs.source = std::make_unique<analysis::SystemSource>(inputs.system, model, built);
  } catch (const analysis::SystemModelError& e) {
    throw RefusedDesign(e.what());
  }
  return inputs;
}

void RequireSystemDeviation(const analysis::SystemSource& source) {
  if (const auto refusal = analysis::DeviationRefusal(analysis::FilamentGeometry(source), source))
    throw RefusedDesign(*refusal);
}

}  // namespace tessavar::cli
