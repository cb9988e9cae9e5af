// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/calculate_command.h"
#include "commands/input_fields.h"
#include "commands/merritt_command.h"

namespace tessavar::bench {

// The window's default design, computed through the command layer as Calculate does it; with
// `merritt`, after the Merritt layout has rewritten the texts (as the Merritt button would).
inline CoilSystem ComputedDesign(bool merritt) {
  std::array<std::string, kInputCount> texts;
  for (int i = 0; i < kInputCount; ++i)
    texts[i] = std::string(kDefaultInputTexts[i]);
  CoilSystem s;
  auto views = [&texts] {
    std::array<std::string_view, kInputCount> v;
    for (int i = 0; i < kInputCount; ++i)
      v[i] = texts[i];
    return v;
  };
  if (merritt) {
    const auto current = views();
    const MerrittTextsResult layout = MerrittFromTexts(s, current, '.');
    for (const TextWrite& write : layout.writes) {
      const int input = InputIndex(write.field);
      if (input < 0)
        continue;  // a result box
      texts[input] = write.source.empty() ? write.text : texts[InputIndex(write.source)];
    }
  }
  const auto inputs = views();
  const CalculateTextsResult result = CalculateFromTexts(s, inputs, skVoltage, '.');
  if (result.outcome != CalculateTextsResult::Outcome::kComputed) {
    std::fprintf(stderr, "the design did not calculate: %s\n", result.message.c_str());
    std::exit(1);
  }
  return s;
}

}  // namespace tessavar::bench
