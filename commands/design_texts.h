// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/coil_system.h"
#include "commands/input_fields.h"

namespace tessavar {

// The texts of the input fields, in reading order, as the window would hold them.
struct DesignTexts {
  std::array<std::string, kInputCount> texts;
  char32_t separator = U'.';
  SourceKind kind = skVoltage;

  // Views of the texts, as the commands on texts read them.
  std::array<std::string_view, kInputCount> Views() const {
    std::array<std::string_view, kInputCount> views;
    for (int i = 0; i < kInputCount; ++i)
      views[i] = texts[i];
    return views;
  }
};

// The window's default texts, written with `separator` as the window writes them in a regional
// setting whose decimal separator it is.
DesignTexts DefaultDesignTexts(char32_t separator, SourceKind kind);

// A text written by the Merritt layout: the box's object name and the text put into it.
struct WrittenText {
  std::string field;
  std::string text;
};

}  // namespace tessavar
