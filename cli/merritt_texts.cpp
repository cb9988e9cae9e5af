// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/merritt_texts.h"

#include <cstddef>

#include "commands/edit_box.h"

namespace tessavar::cli {

MerrittTextsResult ApplyMerrittLayout(DesignTexts& design, std::vector<WrittenText>& written) {
  CoilSystem scratch;
  const std::array<std::string_view, kInputCount> views = design.Views();
  MerrittTextsResult result = MerrittFromTexts(scratch, views, design.separator);
  std::vector<std::string> texts;
  design.texts = TextsAfterWrites(views, result.writes, &texts);
  for (std::size_t i = 0; i < result.writes.size(); ++i)
    written.push_back({ObjectName(result.writes[i].field), texts[i]});
  return result;
}

}  // namespace tessavar::cli
