// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

#include "cli/output/exit_status.h"

namespace CLI {
class App;
}

namespace tessavar::cli {

// A subcommand: its part of the command line, and what runs it once the line is parsed,
// returning how it ended. The run throws UsageError for what the parser cannot see.
struct Subcommand {
  CLI::App* command;
  std::function<ExitStatus()> run;
};

Subcommand AddCalculateCommand(CLI::App& program);
Subcommand AddFieldCommand(CLI::App& program);
Subcommand AddUniformityCommand(CLI::App& program);
Subcommand AddMapCommand(CLI::App& program);
Subcommand AddInductanceCommand(CLI::App& program);
Subcommand AddOptimiseCommand(CLI::App& program);
Subcommand AddForcesCommand(CLI::App& program);
Subcommand AddToleranceCommand(CLI::App& program);
Subcommand AddLayoutCommand(CLI::App& program);
Subcommand AddBudgetCommand(CLI::App& program);
Subcommand AddFitCommand(CLI::App& program);

}  // namespace tessavar::cli
