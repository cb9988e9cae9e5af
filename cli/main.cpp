// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc: the calculator on the command line. Data go to stdout, messages to stderr;
// the exit status is one of cli/output/exit_status.h.
#include <stdio_ext.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "analysis/field/stop_request.h"
#include "cli/commands/subcommands.h"
#include "cli/options/command_line_errors.h"
#include "cli/options/usage_error.h"
#include "cli/output/interruption.h"
#include "cli/output/standard_output.h"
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

// Ends a stopped run. What stdio still buffers for stdout is dropped, not flushed: the reader of a
// stalled pipe would otherwise hold the exit until it reads again.
int InterruptedEnd(const std::string& command, const char* what) {
  __fpurge(stdout);
  return Failure(command, ExitStatus::kInterrupted, what);
}

// Writes what --help or --version printed; output that is lost is a failure, not a success.
int Answered(CLI::App& program, const CLI::Success& e) {
  std::ostringstream text;
  const int code = program.exit(e, text, text);
  try {
    tessavar::cli::WriteStandardOutput(text.str());
    tessavar::cli::FinishStandardOutput();
  } catch (const tessavar::cli::OutputError& error) {
    return Failure("tessavar-calc", ExitStatus::kIoFailure, error.what());
  }
  return code;
}

// Each option that takes a value takes exactly one per occurrence, so that a repeated option
// never swallows a FIELD=TEXT assignment after it; its occurrences add up. A flag takes none:
// "--current=3" is refused rather than read as the flag.
void OneValuePerOccurrence(CLI::App& command) {
  for (CLI::Option* option : command.get_options()) {
    if (!option->nonpositional())
      continue;
    if (option->get_items_expected_max() == 0)
      option->disable_flag_override();
    else if (option->get_expected_max() > 1)
      option->expected(1)->allow_extra_args(false)->multi_option_policy(
          CLI::MultiOptionPolicy::TakeAll);
  }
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
      tessavar::cli::AddForcesCommand(program),     tessavar::cli::AddToleranceCommand(program),
      tessavar::cli::AddLayoutCommand(program),     tessavar::cli::AddBudgetCommand(program),
      tessavar::cli::AddFitCommand(program)};
  for (const Subcommand& c : commands) {
    c.command->set_version_flag("--version", version);
    OneValuePerOccurrence(*c.command);
  }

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
    return Answered(program, e);  // --help, --version
  } catch (const CLI::ParseError& e) {
    return UsageHint(CommandName(commands), tessavar::cli::ParseErrorMessage(program, e));
  } catch (const std::bad_alloc&) {
    return Failure("tessavar-calc", ExitStatus::kOutOfMemory, tessavar::cli::kOutOfMemory);
  }
  tessavar::cli::GuardStandardStreams();
  for (const Subcommand& c : commands) {
    if (!c.command->parsed())
      continue;
    const std::string command = CommandName(commands);
    tessavar::cli::SetInterruptedLine((command + ": interrupted\n").c_str());
    tessavar::cli::InstallSignalHandlers();
    const std::string stopped = tessavar::cli::Interrupted().what();
    try {
      const ExitStatus status = c.run();
      if (status == ExitStatus::kInterrupted) {
        __fpurge(stdout);
        return ExitCode(status);
      }
      // A result that did not reach stdout is no result, whatever the run found.
      tessavar::cli::FinishStandardOutput();
      return ExitCode(status);
    } catch (const tessavar::cli::Interrupted& e) {
      return InterruptedEnd(command, e.what());
    } catch (const tessavar::analysis::Stopped&) {
      return InterruptedEnd(command, stopped.c_str());
    } catch (...) {
      // A read or a write that a signal cut short (EINTR) fails with whatever error its caller
      // makes of it; the run was stopped, and that is what is told.
      if (tessavar::cli::InterruptionWatch::Interrupted())
        return InterruptedEnd(command, "interrupted");
      try {
        throw;
      } catch (const tessavar::cli::UsageError& e) {
        return UsageHint(command, e.what());
      } catch (const tessavar::options::OptionError& e) {
        return UsageHint(command, e.what());
      } catch (const tessavar::cli::RefusedDesign& e) {
        std::fprintf(stderr, "%s\n", tessavar::ShownMessage(e.what()).c_str());
        return ExitCode(ExitStatus::kRefused);
      } catch (const tessavar::cli::OutputError& e) {
        return Failure(command, ExitStatus::kIoFailure, e.what());
      } catch (const std::bad_alloc&) {
        return Failure(command, ExitStatus::kOutOfMemory, tessavar::cli::kOutOfMemory);
      } catch (const std::length_error&) {
        // A container asked for more than it can ever hold: memory again, not a usage error.
        return Failure(command, ExitStatus::kOutOfMemory, tessavar::cli::kOutOfMemory);
      } catch (const std::system_error&) {
        return Failure(command, ExitStatus::kOutOfMemory, tessavar::cli::kNoResources);
      } catch (const nlohmann::json::exception&) {
        return Failure(command, ExitStatus::kInternalFault, tessavar::cli::kInternalFault);
      } catch (const CLI::Error&) {
        return Failure(command, ExitStatus::kInternalFault, tessavar::cli::kInternalFault);
      } catch (const std::exception& e) {
        // The engine's own errors (a design file, a model, a search space) say what is wrong
        // with the input in the program's words.
        return Failure(command, ExitStatus::kUsage, e.what());
      } catch (...) {
        return Failure(command, ExitStatus::kInternalFault, tessavar::cli::kInternalFault);
      }
    }
  }
  return ExitCode(ExitStatus::kUsage);
}
