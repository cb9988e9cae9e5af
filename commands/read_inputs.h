// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "calc/coil_system.h"
#include "commands/input_fields.h"

namespace tessavar {

// An input text that did not convert.
struct UnreadInput {
  int input;            // its position in reading order
  std::string message;  // "'<text>' is not a valid floating point value", the text trimmed
};

// Every input position, in reading order: what Calculate reads.
inline constexpr std::array<int, kInputCount> kAllInputs = [] {
  std::array<int, kInputCount> all{};
  for (int i = 0; i < kInputCount; ++i)
    all[i] = i;
  return all;
}();

// Converts the texts of the inputs `positions` in that order with `separator`, storing each
// number into the model as soon as it converts (the source value as U or I after `kind`).
// Returns the first text that does not convert, the inputs before it stored and none after it;
// nothing when every text converts.
std::optional<UnreadInput> ReadInputs(CoilSystem& s, InputTexts texts,
                                      std::span<const int> positions, SourceKind kind,
                                      char32_t separator);

// The texts of the inputs for `changed`, a design derived from `original` (which `texts`, read
// with `kind` and `separator`, gave): an input whose value did not change keeps its text, a
// changed one becomes the shortest text that ReadInputs reads back as that very value
// (ExactText).
std::array<std::string, kInputCount> WriteInputs(InputTexts texts, const CoilSystem& original,
                                                 const CoilSystem& changed, SourceKind kind,
                                                 char32_t separator);

}  // namespace tessavar
