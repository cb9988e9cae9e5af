// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/echo_text.h"

namespace tessavar {

// A JSON document as the system and campaign files are read: objects in the file's order of
// keys, every number to the full 80 bits.
using ExactJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, long double>;

// What a value is, as a message says it: "null", "a truth value", "a text", "an array",
// "an object" or "a number".
inline std::string JsonTypeName(const ExactJson& v) {
  switch (v.type()) {
    case ExactJson::value_t::null:
      return "null";
    case ExactJson::value_t::boolean:
      return "a truth value";
    case ExactJson::value_t::string:
      return "a text";
    case ExactJson::value_t::array:
      return "an array";
    case ExactJson::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

// "unknown key 'sid' (did you mean 'side'?)" for the first key of `object` that is none of
// `known`, or nothing: every key of the files' objects is checked, so that a misspelt one is
// never silently ignored.
inline std::optional<std::string> UnknownKeyMessage(const ExactJson& object,
                                                    std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view k : known)
      found = found || key == k;
    if (!found) {
      const std::vector<std::string_view> names(known);
      return "unknown key " + Quoted(key) + DidYouMean(key, names.data(), names.size());
    }
  }
  return std::nullopt;
}

// A text that is no document of the files' kind: what() is the rest of a message after the
// file's name (" is empty", ": 'side' is given twice").
class ExactJsonError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The document of `text`, refused when it is empty, holds a NUL byte, is nested deeper than
// `maxNesting` levels (before it is parsed, so that depth costs nothing), is no JSON, holds a
// number beyond the 80-bit range or gives one key twice in an object (the document would keep
// only the last, and which the writer meant is a guess).
ExactJson ParseExactJson(std::string_view text, int maxNesting);

}  // namespace tessavar
