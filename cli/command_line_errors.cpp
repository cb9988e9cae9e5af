// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/command_line_errors.h"

#include <CLI/CLI.hpp>
#include <string_view>
#include <vector>

#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// The deepest subcommand the parser entered, or the program itself.
const CLI::App& ParsedCommand(const CLI::App& program) {
  // The empty filter lists every direct subcommand, entered or not, hence the parsed() test; the
  // first parsed one wins.
  for (const CLI::App* command : program.get_subcommands({})) {
    if (command->parsed())
      return *command;
  }
  return program;
}

// The option a parser message starts with ("--steps: 1 required N missing", "--plane is
// required"), when it names one.
std::string OptionNamed(std::string_view message) {
  // A message that does not start with a dash names no option, and callers take the empty result
  // as the cue for a general wording.
  if (message.size() < 2 || message[0] != '-')
    return {};
  // Cuts at the first colon or space: "--steps: 1 required" and "--plane is required" give
  // "--steps" and "--plane". With neither present the whole message is returned.
  return std::string(message.substr(0, message.find_first_of(": ")));
}

std::string SubcommandList(const CLI::App& program) {
  std::string names;
  for (const CLI::App* command : program.get_subcommands({}))
    names += (names.empty() ? "" : ", ") + command->get_name();
  return names;
}

}  // namespace

std::string ParseErrorMessage(const CLI::App& program, const CLI::ParseError& error) {
  const CLI::App& command = ParsedCommand(program);
  const std::string option = OptionNamed(error.what());
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    // The unread arguments may be held by the subcommand or by the program, so both are asked;
    // front() below needs a non-empty list.
    std::vector<std::string> extras = command.remaining();
    if (extras.empty())
      extras = program.remaining();
    if (extras.empty())
      return "an argument is not expected here";
    // Only the first extra is reported. A lone "-" counts as an argument, since an option needs at
    // least one character after the dash.
    return Quoted(extras.front()) +
           (extras.front().size() > 1 && extras.front()[0] == '-' ? " is no option of "
                                                                  : " is not expected by ") +
           (&command == &program ? std::string("tessavar-calc") : "'" + command.get_name() + "'");
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
    return option.empty() ? "an option lacks its value" : option + " needs a value";
  if (dynamic_cast<const CLI::RequiredError*>(&error)) {
    // No subcommand was entered, so the missing requirement is taken to be the subcommand itself
    // and the choices are listed.
    if (&command == &program)
      return "give a subcommand: " + SubcommandList(program);
    return option.empty() ? "a required option is missing" : option + " is required";
  }
  if (dynamic_cast<const CLI::ValidationError*>(&error) ||
      dynamic_cast<const CLI::ConversionError*>(&error))
    return option.empty() ? "an option's value is not one it takes"
                          : option + ": the value given is not one it takes";
  // Reached by the parse errors that are none of the kinds tested above.
  return "the command line cannot be read";
}

}  // namespace tessavar::cli
