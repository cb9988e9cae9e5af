// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Computes the window's default design and prints its induction at the centre twice: B0 as the
// calculation stores it, and Bz there from the field model of the analysis library.

#include <cstdio>

#include "analysis/field/field_source.h"
#include "calc/coil_system.h"
#include "commands/calculate_command.h"
#include "commands/input_fields.h"

int main() {
  tessavar::CoilSystem s;
  const tessavar::CalculateTextsResult result =
      tessavar::CalculateFromTexts(s, tessavar::kDefaultInputTexts, tessavar::skVoltage, U'.');
  if (result.outcome != tessavar::CommandOutcome::kComputed) {
    std::fprintf(stderr, "refused: %s\n", result.message.c_str());
    return 1;
  }
  const tessavar::analysis::ThinTurnSource field(s);
  std::printf("B0 %.20Le\n", s.B0);
  std::printf("Bz %.20Le\n", field.At(0, 0, 0).z);
  return 0;
}
