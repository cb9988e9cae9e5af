// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/calculate_command.h"

#include <optional>
#include <utility>

#include "commands/error_text.h"
#include "commands/read_inputs.h"
#include "text/format_general.h"

namespace tessavar {

namespace {

// Carries a calculation from input texts to result texts. The inputs are read into the coil system
// first, and Calculate runs only if all of them convert; its outcome is then mapped to the
// command's own, and the rows it produced are formatted with the two constants here.
constexpr int kResultPrecision = 4;
constexpr int kResultExponentDigits = 4;

// A conversion error has no case here, since CalculateFromTexts reports it before any calculation
// runs.
CommandOutcome OutcomeOf(CalculationResult::Outcome outcome) {
  switch (outcome) {
    case CalculationResult::Outcome::kInvalidInput:
      return CommandOutcome::kInvalidInput;
    case CalculationResult::Outcome::kArithmeticFault:
      return CommandOutcome::kArithmeticFault;
    case CalculationResult::Outcome::kComputed:
      break;
  }
  return CommandOutcome::kComputed;
}

}  // namespace

std::string ResultText(const ResultValue& value, char32_t separator) {
  if (value.negligible)
    return "0";
  return FormatGeneral(value.value, kResultPrecision, kResultExponentDigits, separator);
}

std::string RefusalText(const CalculateTextsResult& result) {
  if (result.outcome == CommandOutcome::kInvalidInput)
    return result.message;
  // The error box closes the message with a full stop unless it ends in punctuation already.
  std::string text = result.message;
  // The empty test must come first, as back() needs a character. The cast keeps a byte above 127
  // from turning negative where char is signed.
  if (!text.empty() && ClosedWithFullStop(static_cast<unsigned char>(text.back())))
    text += '.';
  return text;
}

CalculateTextsResult CalculateFromTexts(CoilSystem& s, InputTexts inputs, SourceKind kind,
                                        char32_t separator) {
  CalculateTextsResult out;
  if (std::optional<UnreadInput> unread = ReadInputs(s, inputs, kAllInputs, kind, separator)) {
    out.outcome = CommandOutcome::kConversionError;
    out.failedInput = unread->input;
    out.message = std::move(unread->message);
    return out;
  }

  const CalculationResult result = Calculate(s, kind);
  out.outcome = OutcomeOf(result.outcome);
  out.message = result.message;
  out.produced = result.produced;
  // Rows from `produced` onwards keep their empty text and the value 0, so callers must not read
  // past that count.
  for (int row = 0; row < result.produced; ++row) {
    out.texts[row] = ResultText(result.rows[row], separator);
    out.values[row] = result.rows[row].value;
  }
  return out;
}

}  // namespace tessavar
