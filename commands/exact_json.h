// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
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

}  // namespace tessavar
