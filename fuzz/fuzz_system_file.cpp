// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Fuzzes the system-file reader on raw bytes. Beyond the sanitizers it checks that an accepted
// system passes the rules of a system built in memory, that its file as written reads back as
// the same system bit for bit, and that a refusal is one line of bounded length with no control
// character, whatever bytes the file held.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/options/system_file.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

// A message echoes at most 200 code points of a name, a key and the path, each at most 4 bytes
// written out as up to 6 escape bytes; the rest is fixed wording.
constexpr std::size_t kLongestMessage = 4 * 200 * 6 + 400;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using tessavar::options::ParseSystemText;
  try {
    const tessavar::analysis::System system = ParseSystemText(text, "fuzz.json");
    if (tessavar::options::SystemProblem(system))
      Fail("accepted, but the rules of a system refuse it", text);
    const std::string written = tessavar::options::SystemFileText(system);
    if (!(ParseSystemText(written, "written.json") == system))
      Fail("accepted, but its file does not read back as itself", written);
  } catch (const tessavar::options::SystemFileError& e) {
    const std::string_view message = e.what();
    if (message.size() > kLongestMessage)
      Fail("a refusal longer than its bound", message);
    for (char c : message) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        Fail("a control character in a refusal", message);
    }
  }
  return 0;
}
