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
#include <vector>

#include "cli/subcommands.h"
#include "cli/usage_error.h"

namespace {

using tessavar::cli::ExitCode;
using tessavar::cli::ExitStatus;
using tessavar::cli::Subcommand;

// One line: what is wrong, and where the help is.
int UsageHint(const std::string& command, const std::string& what) {
  std::fprintf(stderr, "%s: %s; see '%s --help'\n", command.c_str(), what.c_str(), command.c_str());
  return ExitCode(ExitStatus::kUsage);
}

std::string CommandName(const std::vector<Subcommand>& commands) {
  for (const Subcommand& c : commands) {
    if (c.command->parsed())
      return "tessavar-calc " + c.command->get_name();
  }
  return "tessavar-calc";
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
  // only report as a missing one.
  if (argc > 1 && argv[1][0] != '-' &&
      std::none_of(commands.begin(), commands.end(),
                   [&](const Subcommand& c) { return c.command->check_name(argv[1]); }))
    return UsageHint("tessavar-calc", std::string("no subcommand is called '") + argv[1] + "'");
  try {
    program.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return program.exit(e);  // --help, --version
  } catch (const CLI::ParseError& e) {
    return UsageHint(CommandName(commands), e.what());
  }
  for (const Subcommand& c : commands) {
    if (!c.command->parsed())
      continue;
    try {
      return ExitCode(c.run());
    } catch (const tessavar::cli::UsageError& e) {
      return UsageHint(CommandName(commands), e.what());
    } catch (const tessavar::cli::RefusedDesign& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return ExitCode(ExitStatus::kRefused);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", CommandName(commands).c_str(), e.what());
      return ExitCode(ExitStatus::kUsage);
    }
  }
  return ExitCode(ExitStatus::kUsage);
}
