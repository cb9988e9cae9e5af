// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/input_fields.h"
#include "unequal_result_texts.h"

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

// The inputs of a reference row as the window's boxes take them: object name and text.
inline std::vector<std::pair<std::string, std::string>> ReferenceInputs(const ResultTextsCase& c) {
  constexpr const char* kCoilPrefixes[] = {"ea1",     "ea2",  "eb2", "eH", "eD",
                                           "eLambda", "eRoe", "eRo", "ez"};
  std::vector<std::pair<std::string, std::string>> inputs;
  for (CoilIndex k : kCoils) {
    for (std::size_t field = 0; field < std::size(kCoilPrefixes); ++field)
      inputs.emplace_back(std::string(kCoilPrefixes[field]) + CoilName(k), c.coils[k + 1][field]);
  }
  inputs.emplace_back("eSource1", c.source);
  inputs.emplace_back("ex", c.point[0]);
  inputs.emplace_back("ey", c.point[1]);
  inputs.emplace_back("ez", c.point[2]);
  return inputs;
}

// The row of kResultTextsCases of that name; a name that is not there fails to compile where
// the row is looked up in a constant expression.
constexpr const ResultTextsCase& ReferenceCase(std::string_view name) {
  for (const ResultTextsCase& c : kResultTextsCases) {
    if (name == c.name)
      return c;
  }
  throw "no reference row of that name";
}

// The result texts of the defaults, and of the defaults fed by a current source of 2 A.
inline constexpr const ResultTextsCase& kDefaultCase = ReferenceCase("DefaultCoilsAtTheCentre");
inline constexpr const ResultTextsCase& kDefaultCurrentCase =
    ReferenceCase("DefaultCoilsCurrentSource");

inline std::array<std::string_view, kInputCount> Views(
    const std::array<std::string, kInputCount>& texts) {
  std::array<std::string_view, kInputCount> views;
  for (int i = 0; i < kInputCount; ++i)
    views[i] = texts[i];
  return views;
}

}  // namespace tessavar::testing
