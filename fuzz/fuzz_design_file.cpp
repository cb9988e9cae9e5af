// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Fuzzes the design-file reader on raw bytes. Beyond the sanitizers it checks that an accepted
// text is a JSON object of strings by the JSON library's own document parser (another path
// through it than the reader's events), with the same members in the same order, and, restated
// on the bytes, with nothing but whitespace after it and no NUL byte anywhere, and that a refusal
// is one line of bounded length with no control character, whatever bytes the file held.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "commands/design_file.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

// A message echoes at most 200 code points of a name, and of the path, each at most 4 bytes
// written out as up to 6 escape bytes; the rest is fixed wording.
constexpr std::size_t kLongestMessage = 3 * 200 * 6 + 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto members = tessavar::ParseDesignText(text, "fuzz.json");
    // The JSON library's lexer ends a text at a NUL byte, so its parser cannot judge what
    // follows one: the rule is restated on the bytes. An object ends in '}' and JSON whitespace.
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    if (text.find('\0') != std::string_view::npos || last == std::string_view::npos ||
        text[last] != '}')
      Fail("accepted, but something other than whitespace follows the object", text);
    const auto document = nlohmann::ordered_json::parse(text.begin(), text.end());
    if (!document.is_object() || document.size() != members.size())
      Fail("accepted, but no flat object of the same size", text);
    std::size_t i = 0;
    for (const auto& [name, value] : document.items()) {
      if (!value.is_string() || members[i].first != name ||
          members[i].second != value.get<std::string>())
        Fail("accepted, but the members differ", text);
      ++i;
    }
  } catch (const tessavar::DesignFileError& e) {
    const std::string_view message = e.what();
    if (message.size() > kLongestMessage)
      Fail("a refusal longer than its bound", message);
    for (char c : message) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        Fail("a control character in a refusal", message);
    }
  } catch (const nlohmann::json::exception&) {
    Fail("accepted, but the JSON library's parser refuses it", text);
  }
  return 0;
}
