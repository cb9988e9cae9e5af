// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/merritt_texts.h"

#include <map>

#include "commands/edit_box.h"

namespace tessavar::cli {

MerrittTextsResult ApplyMerrittLayout(DesignTexts& design, std::vector<WrittenText>& written) {
  CoilSystem scratch;
  const std::array<std::string_view, kInputCount> views = design.Views();
  MerrittTextsResult result = MerrittFromTexts(scratch, views, design.separator);
  // The boxes that are no inputs (the hole widths) hold the texts written into them, so that a
  // later copy from them reads what the window would read.
  std::map<int, std::string> results;
  auto textOf = [&](EditBox box) -> std::string& {
    return box.table == EditBox::Table::kInput ? design.texts[box.index] : results[box.index];
  };
  for (const TextWrite& write : result.writes) {
    const std::string text = write.source ? textOf(*write.source) : write.text;
    textOf(write.field) = text;
    written.push_back({ObjectName(write.field), text});
  }
  return result;
}

}  // namespace tessavar::cli
