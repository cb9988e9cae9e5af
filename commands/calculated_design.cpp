// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/calculated_design.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "commands/edit_box.h"
#include "text/exact_text.h"

namespace tessavar {

// Takes a design from texts to a computed coil system, with the Merritt layout as an optional step
// that rewrites the texts before Calculate reads them. Default texts are spelled with the chosen
// separator: with a comma, "0.5" becomes "0,5".
DesignTexts DefaultDesignTexts(char32_t separator, SourceKind kind) {
  DesignTexts design;
  design.separator = separator;
  design.kind = kind;
  const std::string spelled = SeparatorText(separator);
  for (int i = 0; i < kInputCount; ++i) {
    for (char c : std::string_view(kDefaultInputTexts[i])) {
      if (c == '.')
        design.texts[i] += spelled;
      else
        design.texts[i] += c;
    }
  }
  return design;
}

MerrittTextsResult ApplyMerrittLayout(DesignTexts& design, std::vector<WrittenText>& written) {
  // The layout's coil system is discarded; its effect reaches the design only through the texts.
  CoilSystem scratch;
  const std::array<std::string_view, kInputCount> views = design.Views();
  MerrittTextsResult result = MerrittFromTexts(scratch, views, design.separator);
  std::vector<std::string> texts;
  // The views refer to the old texts, so they must not be used after this assignment.
  design.texts = TextsAfterWrites(views, result.writes, &texts);
  for (std::size_t i = 0; i < result.writes.size(); ++i)
    written.push_back({ObjectName(result.writes[i].field), texts[i]});
  return result;
}

CalculatedDesign CalculateDesign(DesignTexts texts, bool merritt) {
  CalculatedDesign out;
  out.texts = std::move(texts);
  if (merritt) {
    const MerrittTextsResult layout = ApplyMerrittLayout(out.texts, out.merrittWrites);
    // After a refusal the system stays as constructed, and no result rows are produced.
    if (layout.outcome != CommandOutcome::kComputed) {
      out.merrittRefused = true;
      out.result.outcome = layout.outcome;
      out.result.message = layout.message;
      out.result.failedInput = layout.failedInput;
      return out;
    }
  }
  out.result =
      CalculateFromTexts(out.system, out.texts.Views(), out.texts.kind, out.texts.separator);
  return out;
}

}  // namespace tessavar
