// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/options/command_line_errors.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string_view>
#include <vector>

#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// The deepest subcommand the parser entered, or the program itself.
const CLI::App& ParsedCommand(const CLI::App& program) {
  for (const CLI::App* command : program.get_subcommands({})) {
    if (command->parsed())
      return *command;
  }
  return program;
}

// The option a parser message starts with ("--steps: 1 required N missing", "--plane is
// required"), when it names one.
std::string OptionNamed(std::string_view message) {
  if (message.size() < 2 || message[0] != '-')
    return {};
  return std::string(message.substr(0, message.find_first_of(": ")));
}

std::string SubcommandList(const CLI::App& program) {
  std::string names;
  for (const CLI::App* command : program.get_subcommands({}))
    names += (names.empty() ? "" : ", ") + command->get_name();
  return names;
}

// The value of `option` that is none of the words its type name lists ("LOW|HIGH"), named with
// those words.
std::string RefusedValue(const CLI::Option& option, const std::string& name) {
  std::vector<std::string> words;
  const std::string type = option.get_type_name();
  for (std::size_t start = 0; start <= type.size();) {
    const std::size_t bar = std::min(type.find('|', start), type.size());
    words.push_back(type.substr(start, bar - start));
    start = bar + 1;
  }
  std::string value;
  for (const std::string& result : option.results()) {
    if (std::find(words.begin(), words.end(), result) == words.end()) {
      value = result;
      break;
    }
  }
  if (words.size() < 2)
    return name + " " + Quoted(value) + " is not a value it takes";
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i)
    list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  return name + " " + Quoted(value) + " is none of " + list;
}

}  // namespace

std::string ParseErrorMessage(const CLI::App& program, const CLI::ParseError& error) {
  const CLI::App& command = ParsedCommand(program);
  const std::string option = OptionNamed(error.what());
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    std::vector<std::string> extras = command.remaining();
    if (extras.empty())
      extras = program.remaining();
    if (extras.empty())
      return "an argument is not expected here";
    return Quoted(extras.front()) +
           (extras.front().size() > 1 && extras.front()[0] == '-' ? " is no option of "
                                                                  : " is not expected by ") +
           (&command == &program ? std::string("tessavar-calc") : "'" + command.get_name() + "'");
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    const std::string_view what = error.what();
    const std::string name = option.empty() ? std::string("an option") : option;
    // Too many values: a single-valued option given twice ("At Most 1 required but received 2"),
    // or a value for a flag.
    if (what.find("At Most") != std::string_view::npos)
      return name + " takes one value and is given more than once";
    // The library names the flag without its dashes here ("current was given a ...").
    if (what.find("flag override") != std::string_view::npos) {
      const std::string_view flag = what.substr(0, what.find(' '));
      return (flag.size() == 1 ? "-" : "--") + std::string(flag) + " is a flag and takes no value";
    }
    return name + " needs a value";
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error)) {
    if (&command == &program)
      return "give a subcommand: " + SubcommandList(program);
    return option.empty() ? "a required option is missing" : option + " is required";
  }
  if (dynamic_cast<const CLI::ValidationError*>(&error) ||
      dynamic_cast<const CLI::ConversionError*>(&error)) {
    const CLI::Option* given = option.empty() ? nullptr : command.get_option_no_throw(option);
    if (!given)
      return "an option's value is not one it takes";
    return RefusedValue(*given, option);
  }
  return "the command line cannot be read";
}

}  // namespace tessavar::cli
