// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/read_inputs.h"

#include "text/parse_number.h"

namespace tessavar {

std::optional<UnreadInput> ReadInputs(CoilSystem& s, InputTexts texts,
                                      std::span<const int> positions, SourceKind kind,
                                      char32_t separator) {
  for (const int input : positions) {
    const std::optional<long double> value = TryParseNumber(texts[input], separator);
    if (!value)
      return UnreadInput{input, ConversionMessage(TrimControls(texts[input]))};
    StoreInput(s, input, kind, *value);
  }
  return std::nullopt;
}

}  // namespace tessavar
