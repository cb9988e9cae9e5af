// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/computed_system.h"

#include <pybind11/pybind11.h>

#include "commands/options/placement_options.h"
#include "commands/options/system_file.h"
#include "text/echo_text.h"

namespace tessavar::python {

// Builds a computed system from texts: the system's description is parsed first, then the
// placement's coil names are looked up in the parsed system, and both go into one field source
// from which the filaments are taken. The field at the centre is asked of that source only after
// the filaments have been checked. Failures leave as exceptions whose messages name the call the
// user made.
analysis::System SystemOfText(const std::string& text) {
  try {
    return options::ParseSystemText(text, kSystemArgumentName);
  } catch (const options::SystemFileError& e) {
    // The file's words, the system named as the call that gave it rather than as a file.
    const std::string file = "the system file '" + std::string(kSystemArgumentName) + "'";
    const std::string words = e.what();
    // Only a message that opens with this phrase is reworded; any other goes on unchanged through
    // the bare throw below.
    if (words.starts_with(file))
      throw options::SystemFileError(kSystemArgumentName + words.substr(file.size()));
    throw;
  }
}

std::string UnknownNameMessage(const std::string& call, const char* kind, const std::string& name,
                               const std::vector<std::string_view>& names) {
  const std::string nearest = NearestName(name, names.data(), names.size());
  return call + " got an unknown " + kind + " " + Quoted(name) +
         (nearest.empty() ? "" : " (did you mean " + Quoted(nearest) + "?)");
}

analysis::SystemAsBuilt SystemPlacementOf(const analysis::System& system,
                                          const SystemPlacementTexts& texts) {
  if (texts.empty())
    return {};
  // One entry per coil, in the order of system.coils, so a coil that no text names keeps its
  // default entry.
  analysis::SystemAsBuilt built(system.coils.size());
  for (const auto& [name, parts] : texts) {
    const std::optional<std::size_t> coil = system.CoilIndex(name);
    if (!coil) {
      std::vector<std::string_view> names;
      for (const analysis::SystemCoil& c : system.coils)
        names.push_back(c.name);
      throw pybind11::value_error(UnknownNameMessage("placed()", "coil", name, names));
    }
    const std::string given = "the placement of " + name;
    built[*coil].place = options::ParseCoilPlacement(parts, given, given);
  }
  return built;
}

ComputedSystem::ComputedSystem(const std::string& text, analysis::FieldModel model,
                               const SystemPlacementTexts& placement)
    : source_([&] {
        // The parsed system serves twice, for the source and for finding the placed coils. source_
        // must stay declared before filaments_, which is built from it.
        const analysis::System system = SystemOfText(text);
        return analysis::SystemSource(system, model, SystemPlacementOf(system, placement));
      }()),
      filaments_(source_) {}

Vector3 CentreFieldOf(const analysis::SystemSource& source,
                      const analysis::FilamentGeometry& filaments) {
  if (const std::optional<std::string> refusal = analysis::DeviationRefusal(filaments, source))
    throw RefusedSystemError(*refusal);
  return source.At(0, 0, 0);
}

}  // namespace tessavar::python
