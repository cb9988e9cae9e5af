// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace tessavar {

// A callback of nlohmann's parser that notes the first key given twice in one object: the
// document would keep only the last, and which of the two the writer meant is a guess. Pass it
// by std::ref, then ask Duplicate().
template <class Json>
class DuplicateKeys {
 public:
  bool operator()(int depth, nlohmann::detail::parse_event_t event, Json& parsed) {
    using Event = nlohmann::detail::parse_event_t;
    if (event == Event::object_start) {
      keys_.resize(static_cast<std::size_t>(depth) + 2);
      keys_[static_cast<std::size_t>(depth) + 1].clear();
    } else if (event == Event::key && duplicate_.empty()) {
      std::set<std::string>& seen = keys_[static_cast<std::size_t>(depth)];
      const std::string key = parsed.template get<std::string>();
      if (!seen.insert(key).second)
        duplicate_ = key;
    }
    return true;
  }
  const std::string& Duplicate() const { return duplicate_; }

 private:
  std::vector<std::set<std::string>> keys_{1};
  std::string duplicate_;
};

}  // namespace tessavar
