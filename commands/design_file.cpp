// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/design_file.h"

#include <nlohmann/json.hpp>
#include <set>

#include "commands/bounded_file.h"
#include "text/echo_text.h"

namespace tessavar {

namespace {

// Takes the members of one flat object of strings and refuses anything else, without building
// a document.
class FlatObjectReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit FlatObjectReader(const std::string& path) : path_(path) {}

  std::vector<std::pair<std::string, std::string>> members;
  std::string error;

  bool null() override { return NotAString("null"); }
  bool boolean(bool) override { return NotAString("a truth value"); }
  bool number_integer(number_integer_t) override { return NotAString("a number"); }
  bool number_unsigned(number_unsigned_t) override { return NotAString("a number"); }
  bool number_float(number_float_t, const string_t&) override { return NotAString("a number"); }
  bool binary(binary_t&) override { return NotAString("binary data"); }
  bool string(string_t& value) override {
    if (depth_ != 1)
      return NotAString("a text");
    members.emplace_back(key_, value);
    return true;
  }
  bool start_object(std::size_t) override {
    if (depth_ != 0)
      return NotAString("an object");
    ++depth_;
    return true;
  }
  bool key(string_t& name) override {
    if (!seen_.insert(name).second)
      return Fail(Quoted(name) + " is given twice");
    key_ = name;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override { return NotAString("an array"); }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    return Fail("is not valid JSON (at byte " + std::to_string(position) + ")");
  }

 private:
  // `what` says what is wrong in the file ("'x' is given twice") or, starting with "is", what the
  // file is not ("is not valid JSON").
  bool Fail(const std::string& what) {
    if (error.empty())
      error =
          "the design file '" + EchoText(path_) + (what.starts_with("is ") ? "' " : "': ") + what;
    return false;
  }
  bool NotAString(const char* what) {
    if (depth_ == 0)
      return Fail("is not a JSON object of field names and texts");
    return Fail("the value of '" + EchoText(key_) + "' is " + what + ", not a text");
  }

  const std::string& path_;
  int depth_ = 0;
  std::string key_;
  std::set<std::string> seen_;
};

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseDesignText(std::string_view text,
                                                                 const std::string& path) {
  const std::string shown = EchoText(path);
  if (text.size() > kMaxDesignFileBytes)
    throw DesignFileError("the design file '" + shown + "' is larger than 1 MiB");
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
    throw DesignFileError("the design file '" + shown + "' is empty");
  // The JSON reader takes a NUL byte for the end of the text and would ignore what follows; no
  // JSON text holds one (inside a string it is written \u0000).
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    throw DesignFileError("the design file '" + shown + "' is not valid JSON (a NUL byte at byte " +
                          std::to_string(nul) + ")");
  }
  if (JsonNestingDepth(text) > kMaxDesignNesting) {
    throw DesignFileError("the design file '" + shown + "' is nested deeper than " +
                          std::to_string(kMaxDesignNesting) + " levels");
  }
  FlatObjectReader reader(path);
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
  if (!ok || !reader.error.empty())
    throw DesignFileError(reader.error.empty() ? "the design file '" + shown + "' is not valid JSON"
                                               : reader.error);
  return reader.members;
}

std::vector<std::pair<std::string, std::string>> ReadDesignFile(const std::string& path) {
  try {
    return ParseDesignText(ReadBoundedFile(path, "design file", kMaxDesignFileBytes), path);
  } catch (const BoundedFileError& e) {
    throw DesignFileError(e.what());
  }
}

}  // namespace tessavar
