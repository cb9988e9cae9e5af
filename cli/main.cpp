// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc: the calculator on the command line. Data go to stdout, messages to stderr;
// the exit status is one of cli/exit_status.h.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/stop_request.h"
#include "cli/interruption.h"
#include "cli/standard_output.h"
#include "cli/subcommands.h"
#include "cli/usage_error.h"
#include "commands/options/option_error.h"
#include "text/echo_text.h"

namespace {

using tessavar::cli::ExitCode;
using tessavar::cli::ExitStatus;
using tessavar::cli::Subcommand;

// One line: what is wrong, and where the help is.
int UsageHint(const std::string& command, const std::string& what) {
  std::fprintf(stderr, "%s: %s; see '%s --help'\n", command.c_str(),
               tessavar::ShownMessage(what).c_str(), command.c_str());
  return ExitCode(ExitStatus::kUsage);
}

std::string CommandName(const std::vector<Subcommand>& commands) {
  for (const Subcommand& c : commands) {
    if (c.command->parsed())
      return "tessavar-calc " + c.command->get_name();
  }
  return "tessavar-calc";
}

// One line naming a misspelt subcommand, with the nearest one when it is near.
std::string UnknownSubcommand(const std::vector<Subcommand>& commands, const std::string& word) {
  std::vector<std::string> names;
  for (const Subcommand& c : commands)
    names.push_back(c.command->get_name());
  const std::vector<std::string_view> views(names.begin(), names.end());
  return "no subcommand is called '" + tessavar::EchoText(word) + "'" +
         tessavar::DidYouMean(word, views.data(), views.size());
}

// Ends a run that failed after its command line was accepted.
int Failure(const std::string& command, ExitStatus status, const char* what) {
  std::fprintf(stderr, "%s: %s\n", command.c_str(), tessavar::ShownMessage(what).c_str());
  return ExitCode(status);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App program(
      "Tessavar System on the command line: the calculation of a system of three "
      "coaxial rectangular coils, the field on lines and grids, the uniform region, "
      "field maps, the inductances, the forces and the tolerances of the coils as built.",
      "tessavar-calc");
  const std::string version = "tessavar-calc " TESSAVAR_VERSION;
  program.set_version_flag("--version", version);
  program.require_subcommand(1);
  const std::vector<Subcommand> commands = {
      tessavar::cli::AddCalculateCommand(program),  tessavar::cli::AddFieldCommand(program),
      tessavar::cli::AddUniformityCommand(program), tessavar::cli::AddMapCommand(program),
      tessavar::cli::AddInductanceCommand(program), tessavar::cli::AddOptimiseCommand(program),
      tessavar::cli::AddForcesCommand(program),     tessavar::cli::AddToleranceCommand(program)};
  for (const Subcommand& c : commands)
    c.command->set_version_flag("--version", version);

  // A first word that is no option and no subcommand is a misspelt subcommand, which CLI11 would
  // only report as a missing one; so is an option before any subcommand.
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc > 1 && first[0] != '-' &&
      std::none_of(commands.begin(), commands.end(),
                   [&](const Subcommand& c) { return c.command->check_name(first); }))
    return UsageHint("tessavar-calc", UnknownSubcommand(commands, first));
  if (argc > 1 && first.size() > 1 && first[0] == '-' && first != "--help" && first != "-h" &&
      first != "--version")
    return UsageHint("tessavar-calc", "'" + tessavar::EchoText(first) +
                                          "' is no option of tessavar-calc itself; the options "
                                          "follow a subcommand, such as 'calculate'");
  try {
    program.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return program.exit(e);  // --help, --version
  } catch (const CLI::ParseError& e) {
    return UsageHint(CommandName(commands), tessavar::EchoText(e.what()));
  }
  tessavar::cli::GuardStandardStreams();
  tessavar::cli::InstallSignalHandlers();
  for (const Subcommand& c : commands) {
    if (!c.command->parsed())
      continue;
    const std::string command = CommandName(commands);
    try {
      const ExitStatus status = c.run();
      // A result that did not reach stdout is no result, whatever the run found.
      tessavar::cli::FinishStandardOutput();
      return ExitCode(status);
    } catch (const tessavar::cli::UsageError& e) {
      return UsageHint(command, e.what());
    } catch (const tessavar::options::OptionError& e) {
      return UsageHint(command, e.what());
    } catch (const tessavar::cli::RefusedDesign& e) {
      std::fprintf(stderr, "%s\n", tessavar::ShownMessage(e.what()).c_str());
      return ExitCode(ExitStatus::kRefused);
    } catch (const tessavar::cli::OutputError& e) {
      return Failure(command, ExitStatus::kIoFailure, e.what());
    } catch (const tessavar::cli::Interrupted& e) {
      return Failure(command, ExitStatus::kInterrupted, e.what());
    } catch (const tessavar::analysis::Stopped&) {
      return Failure(command, ExitStatus::kInterrupted, tessavar::cli::Interrupted().what());
    } catch (const std::exception& e) {
      return Failure(command, ExitStatus::kUsage, e.what());
    }
  }
  return ExitCode(ExitStatus::kUsage);
}
