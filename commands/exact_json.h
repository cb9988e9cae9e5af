// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
