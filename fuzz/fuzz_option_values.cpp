// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Fuzzes the parsers of the options' values: the first byte picks the parser (point, grid,
// rectangle, length, tolerances, count, model, echo), the rest is the text. Beyond the
// sanitizers it checks that a refusal is an OptionError of one line with no control character and
// of bounded length; that an accepted count is all decimal digits and equals their value; that a
// grid keeps within the largest number of points; that an accepted tolerance lies strictly
// from the finest tolerance to below 1; and that an echo is well-formed UTF-8 of at most 200
// code points and "…", without a control character.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "analysis/table/sample_points.h"
#include "commands/options/model_options.h"
#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"
#include "commands/options/tolerance_options.h"
#include "conversion_message.h"
#include "text/echo_text.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

void CheckShown(std::string_view shown, std::size_t longest, const char* what) {
  if (shown.size() > longest)
    Fail(what, shown);
  for (char c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      Fail(what, shown);
  }
}

void CheckEcho(const std::string& text) {
  const std::string echo = tessavar::EchoText(text);
  const std::optional<std::size_t> points = tessavar::fuzz::CodePoints(echo);
  if (!points)
    Fail("an echo that is no UTF-8", echo);
  // Each character of the text becomes at most 6 characters ("\u0085"), plus the ellipsis.
  if (*points > tessavar::kMaxEchoCharacters * 6 + 1)
    Fail("an echo beyond its bound", echo);
  CheckShown(echo, tessavar::kMaxEchoCharacters * 6 + 3, "a raw control character in an echo");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  using namespace tessavar::options;
  try {
    switch (data[0] % 8) {
      case 0:
        ParsePoint(text, "--from");
        break;
      case 1: {
        const auto axes = ParseGrid(text);
        if (tessavar::analysis::GridPointCount(axes[0].count, axes[1].count, axes[2].count) < 0)
          Fail("a grid of too many points accepted", text);
        break;
      }
      case 2: {
        const auto r = ParseRectangle(text, "--extent");
        if (!(r[0] < r[1] && r[2] < r[3]))
          Fail("a range that does not rise accepted", text);
        break;
      }
      case 3:
        ParseOptionNumber(text, "--at");
        break;
      case 4: {
        for (long double e : ParseTolerances({text}, "--tolerance")) {
          if (!(e >= kFinestTolerance && e < 1))
            Fail("a tolerance out of range accepted", text);
        }
        break;
      }
      case 5: {
        const std::int64_t count = ParseCount(text, "--steps");
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
            std::to_string(count) !=
                text.substr(std::min(text.find_first_not_of('0'), text.size() - 1)))
          Fail("a count accepted that is not its digits", text);
        break;
      }
      case 6:
        ParseModelOption(text, "--model");
        break;
      default:
        CheckEcho(text);
        break;
    }
  } catch (const OptionError& e) {
    CheckShown(e.what(), 4000, "a refusal with a control character or beyond its bound");
  }
  return 0;
}
