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
  const auto before = views();
  d.texts = TextsAfterWrites(before, MerrittFromTexts(scratch, before, '.').writes);
  CalculateFromTexts(d.system, views(), skVoltage, '.');
  return d;
}

}  // namespace tessavar::fixtures
