// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>
#include <vector>

#include "cli/design_texts.h"
#include "commands/merritt_command.h"

namespace tessavar::cli {

// The window's Merritt command applied to the texts: the writes of MerrittFromTexts made in
// order, a copy reading its source as it stands then. There are no radio buttons here, so the
// outer coils keep the central coil's material texts as copied. Writes into the hole widths
// (results, not inputs) are reported but change no input. Returns the command's outcome; the
// writes made are appended to `written`.
MerrittTextsResult ApplyMerrittLayout(DesignTexts& design, std::vector<WrittenText>& written);

}  // namespace tessavar::cli
