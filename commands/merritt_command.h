// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/coil_system.h"
#include "commands/command_outcome.h"
#include "commands/edit_box.h"
#include "commands/input_fields.h"

namespace tessavar {

// One text the window writes into an edit box: a copy of another box's text as it stands at
// that moment, character for character, or a new text.
struct TextWrite {
  EditBox field;                  // the box written
  std::optional<EditBox> source;  // the box copied; none when `text` is written
  std::string text;
};

struct MerrittTextsResult {
  CommandOutcome outcome = CommandOutcome::kComputed;
  // The conversion error or the fault, without a closing full stop.
  std::string message;
  int failedInput = -1;  // the input that did not convert, in reading order
  // The writes, in the order the window makes them: all of them, or those before the fault.
  std::vector<TextWrite> writes;
};

// The Merritt command on texts: converts the central coil's a1, a2, H, D, Lambda, Roe and Ro in
// that order into the model, stopping at the first that does not convert (nothing is written
// then), and derives the outer coils from the central one: the central coil becomes square,
// the outer ones take its hole, height, wire and material, the outer length and the shifts are
// computed and written with 6 significant digits and 6 exponent digits. The window then gives
// the outer coils the central coil's material.
MerrittTextsResult MerrittFromTexts(CoilSystem& s, InputTexts inputs, char32_t separator);

// The input texts as they stand after `writes`, made in order into boxes that held `inputs`: a
// copy reads its source as it stands at that moment. A result box (a hole width) keeps what is
// written into it for the copies that read it later, but is no input. `written`, if given,
// receives the text each write put into its box, in order.
std::array<std::string, kInputCount> TextsAfterWrites(InputTexts inputs,
                                                      const std::vector<TextWrite>& writes,
                                                      std::vector<std::string>* written = nullptr);

}  // namespace tessavar
