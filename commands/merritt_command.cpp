// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/merritt_command.h"

#include <optional>
#include <utility>

#include "calc/fp_faults.h"
#include "calc/merritt.h"
#include "commands/read_inputs.h"
#include "text/format_general.h"

namespace tessavar {

namespace {

constexpr int kMerrittPrecision = 6;
constexpr int kMerrittExponentDigits = 6;

// The central coil's texts the command converts, in order.
constexpr int kCentralInputs[] = {
    InputAt("ea1CENTER"),     InputAt("ea2CENTER"),  InputAt("eHCENTER"),  InputAt("eDCENTER"),
    InputAt("eLambdaCENTER"), InputAt("eRoeCENTER"), InputAt("eRoCENTER"),
};

enum class Derived { kCopy, kOuterLength, kLowerShift, kUpperShift };

struct Step {
  EditBox field;
  Derived derived;
  EditBox source = {};  // for a copy
};

// A box written with its own text.
consteval Step Computed(std::string_view field, Derived derived) {
  return {BoxNamed(field), derived};
}
// A box given the text another box holds.
consteval Step Copy(std::string_view field, std::string_view source) {
  return {BoxNamed(field), Derived::kCopy, BoxNamed(source)};
}

// The writes in order. A copy reads the box as it stands then, so the outer b2 copy the outer
// a2 just written.
constexpr Step kSteps[] = {
    Copy("eb1CENTER", "ea1CENTER"),
    Copy("eb2CENTER", "ea2CENTER"),  // the central coil becomes square
    Copy("ea1LOW", "ea1CENTER"),
    Copy("ea1HIGH", "ea1CENTER"),
    Computed("ea2LOW", Derived::kOuterLength),
    Computed("ea2HIGH", Derived::kOuterLength),
    Copy("eb1LOW", "ea1LOW"),
    Copy("eb1HIGH", "ea1HIGH"),
    Copy("eb2LOW", "ea2LOW"),
    Copy("eb2HIGH", "ea2HIGH"),
    Copy("eHLOW", "eHCENTER"),
    Copy("eHHIGH", "eHCENTER"),
    Copy("eDLOW", "eDCENTER"),
    Copy("eDHIGH", "eDCENTER"),
    Copy("eLambdaLOW", "eLambdaCENTER"),
    Copy("eLambdaHIGH", "eLambdaCENTER"),
    Computed("ezLOW", Derived::kLowerShift),
    Computed("ezHIGH", Derived::kUpperShift),
    Copy("eRoeLOW", "eRoeCENTER"),
    Copy("eRoeHIGH", "eRoeCENTER"),
    Copy("eRoLOW", "eRoCENTER"),
    Copy("eRoHIGH", "eRoCENTER"),
};

long double DerivedValue(const CoilSystem& s, Derived derived) {
  switch (derived) {
    case Derived::kOuterLength:
      return MerrittOuterLength(s);
    case Derived::kLowerShift:
      return MerrittOffset(s, LOW);
    case Derived::kUpperShift:
      return MerrittOffset(s, HIGH);
    case Derived::kCopy:
      break;
  }
  return 0;  // a copy computes nothing
}

}  // namespace

MerrittTextsResult MerrittFromTexts(CoilSystem& s, InputTexts inputs, char32_t separator) {
  MerrittTextsResult out;
  // The central coil's texts hold no source value, so the kind of source plays no part.
  if (std::optional<UnreadInput> unread =
          ReadInputs(s, inputs, kCentralInputs, skVoltage, separator)) {
    out.outcome = CommandOutcome::kConversionError;
    out.failedInput = unread->input;
    out.message = std::move(unread->message);
    return out;
  }

  for (const Step& step : kSteps) {
    if (step.derived == Derived::kCopy) {
      out.writes.push_back({step.field, step.source, {}});
      continue;
    }
    try {
      const long double value = DerivedValue(s, step.derived);
      out.writes.push_back(
          {step.field, std::nullopt,
           FormatGeneral(value, kMerrittPrecision, kMerrittExponentDigits, separator)});
    } catch (const ArithmeticFaultError& fault) {
      out.outcome = CommandOutcome::kArithmeticFault;
      out.message = fault.what();
      return out;
    }
  }
  return out;
}

std::array<std::string, kInputCount> TextsAfterWrites(InputTexts inputs,
                                                      const std::vector<TextWrite>& writes,
                                                      std::vector<std::string>* written) {
  std::array<std::string, kInputCount> texts;
  for (int i = 0; i < kInputCount; ++i)
    texts[i] = std::string(inputs[i]);
  std::array<std::string, kResultRowCount> results;
  auto textOf = [&](EditBox box) -> std::string& {
    return box.table == EditBox::Table::kInput ? texts[box.index] : results[box.index];
  };
  for (const TextWrite& write : writes) {
    std::string text = write.source ? textOf(*write.source) : write.text;
    if (written)
      written->push_back(text);
    textOf(write.field) = std::move(text);
  }
  return texts;
}

}  // namespace tessavar
