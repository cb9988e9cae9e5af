// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/coil_system.h"
#include "commands/calculate_command.h"
#include "commands/input_fields.h"
#include "commands/merritt_command.h"

namespace tessavar::fixtures {

// The window's default texts after its Merritt command, and the design they compute.
struct MerrittDesign {
  std::array<std::string, kInputCount> texts;
  CoilSystem system;
};

inline MerrittDesign DefaultMerrittDesign() {
  MerrittDesign d;
  for (int i = 0; i < kInputCount; ++i)
    d.texts[i] = kDefaultInputTexts[i];
  auto views = [&d] {
    std::array<std::string_view, kInputCount> v;
    for (int i = 0; i < kInputCount; ++i)
      v[i] = d.texts[i];
    return v;
  };
  CoilSystem scratch;
  const MerrittTextsResult merritt = MerrittFromTexts(scratch, views(), '.');
  for (const TextWrite& w : merritt.writes) {
    // The hole widths b1 it writes are results, not inputs.
    const int target = InputIndex(w.field);
    if (target < 0)
      continue;
    d.texts[target] = w.source.empty() ? w.text : d.texts[InputIndex(w.source)];
  }
  CalculateFromTexts(d.system, views(), skVoltage, '.');
  return d;
}

}  // namespace tessavar::fixtures
