// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "commands/input_fields.h"

namespace tessavar::testing {

// The texts the window starts with, in reading order, with `separator` in place of ".".
inline std::array<std::string, kInputCount> DefaultInputTexts(char separator = '.') {
  std::array<std::string, kInputCount> texts;
  for (int i = 0; i < kInputCount; ++i) {
    texts[i] = kDefaultInputTexts[i];
    for (char& c : texts[i]) {
      if (c == '.')
        c = separator;
    }
  }
  return texts;
}

inline std::array<std::string_view, kInputCount> Views(
    const std::array<std::string, kInputCount>& texts) {
  std::array<std::string_view, kInputCount> views;
  for (int i = 0; i < kInputCount; ++i)
    views[i] = texts[i];
  return views;
}

}  // namespace tessavar::testing
