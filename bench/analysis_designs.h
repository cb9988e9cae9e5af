// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>
#include <cstdlib>

#include "commands/calculated_design.h"

namespace tessavar::bench {

// The window's default design, computed through the command layer as Calculate does it; with
// `merritt`, after the Merritt layout has rewritten the texts (as the Merritt button would).
inline CoilSystem DefaultDesign(bool merritt) {
  const CalculatedDesign d = CalculateDesign(DefaultDesignTexts(U'.', skVoltage), merritt);
  if (d.result.outcome != CommandOutcome::kComputed) {
    std::fprintf(stderr, "the design did not calculate: %s\n", d.result.message.c_str());
    std::exit(1);
  }
  return d.system;
}

}  // namespace tessavar::bench
