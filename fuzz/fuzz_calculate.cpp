// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Fuzzes the whole Calculate command on texts, as the window runs it: parse the input texts in
// reading order, validate, compute, format the result rows.
//
// Input: the first byte picks the source kind (bit 0: current source) and the decimal separator
// (bit 1: ","); the rest are the input texts separated by newlines, in reading order. Inputs the
// bytes do not reach keep the window's default texts, so the fuzzer works near real sets.
//
// Beyond the sanitizers it checks that the outcome is exactly one of: a conversion error naming
// the trimmed text of the first failing input, one of the 36 rule messages, one of the three
// fault messages, or 20 result texts; that every text is one FormatGeneral can write with the
// separator in force (never NAN or INF, never the other separator); that a positive current gives
// positive turns, resistance and power; that K0 keeps its value when U changes sign; and that the
// angle lies in [0, 180], or is 360 only for a zero field.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "commands/calculate_command.h"
#include "conversion_message.h"
#include "text/parse_number.h"

namespace tessavar {
namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The rule messages, written out again from the rule table.
std::set<std::string> RuleMessages() {
  const char* templates[] = {
      "Введите a1[#] > 0",   "Введите a2[#] > a1[#]", "Введите b2[#] > a2[#] - a1[#]",
      "Введите H[#] > 0",    "Введите D[#] > 0",      "Введите D[#] < (a2[#] - a1[#])/2",
      "Введите D[#] < H[#]", "Введите Lambda[#] > 0", "Введите Lambda[#] < 1",
      "Введите Roe[#] > 0",  "Введите Ro[#] > 0"};
  std::set<std::string> messages = {"Нижняя и центральная катушка пересекаются",
                                    "Верхняя и центральная катушка пересекаются",
                                    "Верхняя и нижняя катушка пересекаются"};
  for (const char* coil : {"LOW", "CENTER", "HIGH"}) {
    for (std::string text : templates) {
      for (size_t at; (at = text.find('#')) != std::string::npos;)
        text.replace(at, 1, coil);
      messages.insert(text);
    }
  }
  return messages;
}

const std::set<std::string> kRuleMessages = RuleMessages();
const std::set<std::string> kFaultMessages = {"Floating point division by zero",
                                              "Invalid floating point operation",
                                              "Floating point overflow"};

// The general format with precision 4: fixed notation without trailing fraction zeros, or one
// digit, an optional fraction and an exponent of at least four digits; at most four significant
// digits either way.
const std::regex kFixed(R"(-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?)");
const std::regex kScientific(R"(-?[1-9](\.[0-9]*[1-9])?E-?[0-9]{4,})");

void CheckResultText(std::string text, char separator) {
  // The separator in force and no other: a "." written under "," is a defect, not a spelling.
  const char other = separator == '.' ? ',' : '.';
  if (text.find(other) != std::string::npos)
    Fail("the other decimal separator", text);
  for (char& c : text) {
    if (c == separator)
      c = '.';
  }
  const bool fixed = std::regex_match(text, kFixed);
  if (!fixed && !std::regex_match(text, kScientific))
    Fail("not a general-format text", text);
  int significant = 0;
  bool leading = true;
  for (char c : text) {
    if (c == 'E')
      break;
    if (c < '0' || c > '9')
      continue;
    if (c != '0')
      leading = false;
    if (!leading)
      ++significant;
  }
  if (significant > 4)
    Fail("more than four significant digits", text);
}

}  // namespace
}  // namespace tessavar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessavar;
  if (size == 0)
    return 0;
  const SourceKind kind = (data[0] & 1) ? skCurrent : skVoltage;
  const char separator = (data[0] & 2) ? ',' : '.';

  std::string texts[kInputCount];
  for (int i = 0; i < kInputCount; ++i) {
    texts[i] = kDefaultInputTexts[i];
    for (char& c : texts[i]) {
      if (c == '.')
        c = separator;
    }
  }
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  for (int i = 0; i < kInputCount && !rest.empty(); ++i) {
    const size_t end = rest.find('\n');
    texts[i] = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  std::array<std::string_view, kInputCount> inputs;
  for (int i = 0; i < kInputCount; ++i)
    inputs[i] = texts[i];

  CoilSystem s;
  const CalculateTextsResult r = CalculateFromTexts(s, inputs, kind, separator);
  using Outcome = CalculateTextsResult::Outcome;
  switch (r.outcome) {
    case Outcome::kConversionError: {
      if (r.failedInput < 0 || r.failedInput >= kInputCount)
        Fail("no failing input");
      for (int i = 0; i < r.failedInput; ++i) {
        if (!TryParseNumber(inputs[i], separator))
          Fail("an earlier input does not convert");
      }
      const std::string_view failed = inputs[r.failedInput];
      if (TryParseNumber(failed, separator))
        Fail("the failing input converts", failed);
      if (!fuzz::IsConversionMessage(TrimControls(failed), r.message))
        Fail("wrong conversion message", r.message);
      if (r.produced != 0)
        Fail("results after a conversion error");
      return 0;
    }
    case Outcome::kInvalidInput:
      if (!kRuleMessages.count(r.message))
        Fail("unknown rule message", r.message);
      if (r.produced != 0)
        Fail("results after a failed rule");
      return 0;
    case Outcome::kArithmeticFault:
      if (!kFaultMessages.count(r.message))
        Fail("unknown fault message", r.message);
      if (r.produced < 0 || r.produced >= kResultRowCount)
        Fail("fault after every row");
      break;
    case Outcome::kComputed:
      if (!r.message.empty() || r.produced != kResultRowCount)
        Fail("incomplete results");
      break;
  }
  for (int row = 0; row < r.produced; ++row)
    CheckResultText(r.texts[row], separator);
  if (r.outcome != Outcome::kComputed)
    return 0;

  if (s.I > 0) {
    for (CoilIndex k : kCoils) {
      if (!(s.N[k] > 0))
        Fail("non-positive turns");
    }
    if (!(s.R > 0))
      Fail("non-positive resistance");
    // (I * I) * R is positive unless the square or the product underflows.
    const long double square = 2 * std::log10(s.I);
    const bool representable = square > -4900 && square + std::log10(s.R) > -4900;
    if (!(s.P > 0) && representable)
      Fail("non-positive power");
  }
  if (!(s.P >= 0))
    Fail("negative power");

  if (kind == skVoltage) {
    CoilSystem reversed = s;
    reversed.U = -s.U;
    const CalculationResult again = Calculate(reversed, skVoltage);
    if (again.outcome != CalculationResult::Outcome::kComputed)
      Fail("reversed U faults");
    if (!(again.rows[kRowK0].value == s.K0))
      Fail("K0 changes with the sign of U");
  }

  const std::string& angleText = r.texts[kRowAngle];
  const long double angle = ParseNumber(angleText, separator);
  const bool zeroField = r.texts[kRowBx] == "0" && r.texts[kRowBy] == "0" && r.texts[kRowBz] == "0";
  if (angle == 360) {
    if (!zeroField || r.texts[kRowModulus] != "0")
      Fail("360 degrees for a field", angleText);
  } else if (!(angle >= 0 && angle <= 180)) {
    Fail("angle out of range", angleText);
  }
  return 0;
}
