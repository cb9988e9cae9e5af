// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/read_inputs.h"

#include "text/exact_text.h"
#include "text/parse_number.h"

namespace tessavar {

// Carries numbers from the box texts into the model and back, both ways through the accessor of
// each kReadingOrder entry, so one kind must serve both for eSource1 to mean the same member.
std::optional<UnreadInput> ReadInputs(CoilSystem& s, InputTexts texts,
                                      std::span<const int> positions, SourceKind kind,
                                      char32_t separator) {
  for (const int input : positions) {
    // The position indexes texts, not the loop count: the second Merritt input, ea2CENTER, reads
    // texts[4].
    const std::optional<long double> value = TryParseNumber(texts[input], separator);
    if (!value)
      return UnreadInput{input, ConversionMessage(TrimControls(texts[input]))};
    StoreInput(s, input, kind, *value);
  }
  return std::nullopt;
}

std::array<std::string, kInputCount> WriteInputs(InputTexts texts, const CoilSystem& original,
                                                 const CoilSystem& changed, SourceKind kind,
                                                 char32_t separator) {
  std::array<std::string, kInputCount> out;
  for (int i = 0; i < kInputCount; ++i) {
    const InputBox& box = kReadingOrder[i];
    // value() reads through a mutable model; copies keep the designs as they are.
    CoilSystem a = original, b = changed;
    const long double before = box.field->value(a, box.coil, kind);
    const long double after = box.field->value(b, box.coil, kind);
    out[i] = before == after ? std::string(texts[i]) : ExactText(after, separator);
  }
  return out;
}

}  // namespace tessavar
