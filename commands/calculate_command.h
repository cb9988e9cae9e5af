// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>

#include "calc/calculation.h"
#include "calc/coil_system.h"
#include "commands/command_outcome.h"
#include "commands/input_fields.h"
#include "commands/result_fields.h"

namespace tessavar {

struct CalculateTextsResult {
  using Outcome = CommandOutcome;
  Outcome outcome = Outcome::kComputed;
  // The conversion error, the failing rule or the fault, without a closing full stop.
  std::string message;
  int failedInput = -1;  // the input that did not convert, in reading order
  // The leading result texts, in the order of kResultFields, that were computed (all of them on
  // success).
  int produced = 0;
  std::array<std::string, kResultRowCount> texts;
  // The numbers behind the produced texts, unrounded (a negligible component keeps its value).
  std::array<long double, kResultRowCount> values{};
};

// The Calculate command on texts: converts the inputs in reading order (kInputFields), storing
// each into the model at once and stopping at the first that does not convert, then runs the
// calculation and formats the produced rows (negligible components and angles as "0").
CalculateTextsResult CalculateFromTexts(CoilSystem& s, InputTexts inputs, SourceKind kind,
                                        char32_t separator);

// The words the window shows for a refusal: the rule's message as the status line shows it, a
// conversion error or a fault as the error box shows it, closed by a full stop.
std::string RefusalText(const CalculateTextsResult& result);

// The text of one result value as the result fields show it.
std::string ResultText(const ResultValue& value, char32_t separator);

}  // namespace tessavar
