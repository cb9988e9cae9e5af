// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/options/system_source_inputs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "analysis/field/coil_contact.h"
#include "cli/options/usage_error.h"
#include "commands/options/placement_options.h"

namespace tessavar::cli {

namespace {

// The largest field at a system's centre the analyses take, T.
constexpr long double kMaxCentreField = 1E100L;

std::string ShortText(long double v) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr;
  return std::string(text, end);
}

}  // namespace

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
  // A system's currents have no bound of a design's: driven to 1E4000 T, its field's squares
  // pass the range of the numbers and every deviation from it is no number. A bound far beyond
  // any field keeps the squares of the field near the wires within range too.
  const Vector3 b0 = source.At(0, 0, 0);
  const long double largest = std::max({std::fabs(b0[0]), std::fabs(b0[1]), std::fabs(b0[2])});
  if (!(largest <= kMaxCentreField))
    throw RefusedDesign("the field at the centre has a component of " + ShortText(largest) +
                        " T, beyond 1E100 T: the currents are too large for its deviation to be "
                        "computed");
}

}  // namespace tessavar::cli
