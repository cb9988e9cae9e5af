// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/merritt_texts.h"

#include <map>

namespace tessavar::cli {

MerrittTextsResult ApplyMerrittLayout(DesignTexts& design, std::vector<WrittenText>& written) {
  CoilSystem scratch;
  const std::array<std::string_view, kInputCount> views = design.Views();
  MerrittTextsResult result = MerrittFromTexts(scratch, views, design.separator);
  // The boxes that are no inputs (the hole widths) hold the texts written into them, so that a
  // later copy from them reads what the window would read.
  std::map<std::string, std::string> others;
  auto textOf = [&](const std::string& name) -> std::string {
    const int input = InputIndex(name);
    return input >= 0 ? design.texts[input] : others[name];
  };
  for (const TextWrite& write : result.writes) {
    const std::string text = write.source.empty() ? write.text : textOf(write.source);
    const int input = InputIndex(write.field);
    if (input >= 0)
      design.texts[input] = text;
    else
      others[write.field] = text;
    written.push_back({write.field, text});
  }
  return result;
}

}  // namespace tessavar::cli
