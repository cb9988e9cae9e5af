// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/exact_json.h"

#include <functional>

#include "commands/bounded_file.h"
#include "commands/json_duplicate_keys.h"
#include "text/echo_text.h"

namespace tessavar {

// Turns a text into a JSON document or throws ExactJsonError. The scans for blank text, NUL bytes
// and depth run before the parser does. A repeated key is reported only once the whole text has
// parsed, so a syntax error or an overlarge number takes precedence.
ExactJson ParseExactJson(std::string_view text, int maxNesting) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
    throw ExactJsonError(" is empty");
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    throw ExactJsonError(" is not valid JSON (a NUL byte at byte " + std::to_string(nul) + ")");
  if (JsonNestingDepth(text) > maxNesting)
    throw ExactJsonError(" is nested deeper than " + std::to_string(maxNesting) + " levels");
  DuplicateKeys<ExactJson> duplicates;
  ExactJson top;
  try {
    // The parser takes its callback by value; without std::ref a copy would collect the keys and
    // the check below would find nothing.
    top = ExactJson::parse(text.begin(), text.end(), std::ref(duplicates));
  } catch (const ExactJson::parse_error& e) {
    throw ExactJsonError(" is not valid JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const ExactJson::out_of_range&) {
    throw ExactJsonError(" holds a number beyond the range of the 80-bit numbers");
  }
  if (!duplicates.Duplicate().empty())
    throw ExactJsonError(": " + Quoted(duplicates.Duplicate()) + " is given twice");
  return top;
}

}  // namespace tessavar
