// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/computed_system.h"

#include <pybind11/pybind11.h>

#include <cmath>

#include "commands/options/placement_options.h"
#include "commands/options/system_file.h"

namespace tessavar::python {

analysis::System SystemOfText(const std::string& text) {
  return options::ParseSystemText(text, kSystemArgumentName);
}

analysis::SystemAsBuilt SystemPlacementOf(const analysis::System& system,
                                          const SystemPlacementTexts& texts) {
  if (texts.empty())
    return {};
  analysis::SystemAsBuilt built(system.coils.size());
  for (const auto& [name, parts] : texts) {
    const std::optional<std::size_t> coil = system.CoilIndex(name);
    if (!coil)
      throw pybind11::value_error("placed() got an unknown coil '" + name + "'");
    const std::string given = "the placement of " + name;
    built[*coil].place = options::ParseCoilPlacement(parts, given, given);
  }
  return built;
}

ComputedSystem::ComputedSystem(const std::string& text, analysis::FieldModel model,
                               const SystemPlacementTexts& placement)
    : source_([&] {
        const analysis::System system = SystemOfText(text);
        return analysis::SystemSource(system, model, SystemPlacementOf(system, placement));
      }()) {}

Vector3 CentreFieldOf(const analysis::SystemSource& source) {
  if (!analysis::HasCentreField(source))
    throw RefusedSystemError(std::string(analysis::kNoCentreField));
  const Vector3 b0 = source.At(0, 0, 0);
  if (!std::isfinite(b0.x) || !std::isfinite(b0.y) || !std::isfinite(b0.z))
    throw RefusedSystemError(
        "the field is singular at the centre (0, 0, 0) m: a filament "
        "passes through it");
  return b0;
}

}  // namespace tessavar::python
