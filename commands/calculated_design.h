// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

#include "calc/coil_system.h"
#include "commands/calculate_command.h"
#include "commands/design_texts.h"
#include "commands/merritt_command.h"

namespace tessavar {

// A design taken from its texts as the window's buttons take it: the Merritt layout (if asked)
// rewrites the texts, then Calculate reads and computes them. The texts stay with the design, so
// that whoever writes it out again starts from what was calculated.
struct CalculatedDesign {
  DesignTexts texts;  // as Calculate read them: after the Merritt layout's writes
  CoilSystem system;  // computed when result.outcome is kComputed
  CalculateTextsResult result;
  std::vector<WrittenText> merrittWrites;  // the layout's writes, in order
  // Set when the Merritt layout itself refused (a text that did not convert, a fault); then
  // `result` holds that outcome and message and no calculation ran.
  bool merrittRefused = false;
};

// The window's Merritt command applied to the texts: the writes of MerrittFromTexts made in
// order, a copy reading its source as it stands then. There are no radio buttons here, so the
// outer coils keep the central coil's material texts as copied. Writes into the hole widths
// (results, not inputs) are reported but change no input. Returns the command's outcome; the
// writes made are appended to `written`.
MerrittTextsResult ApplyMerrittLayout(DesignTexts& design, std::vector<WrittenText>& written);

// Texts -> (Merritt layout) -> Calculate.
CalculatedDesign CalculateDesign(DesignTexts texts, bool merritt);

}  // namespace tessavar
