// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace tessavar::cli {

// A subcommand: its part of the command line, and what runs it once the line is parsed,
// returning the exit code. The run throws UsageError for what the parser cannot see.
struct Subcommand {
  CLI::App* command;
  std::function<int()> run;
};

Subcommand AddCalculateCommand(CLI::App& program);
Subcommand AddFieldCommand(CLI::App& program);
Subcommand AddUniformityCommand(CLI::App& program);
Subcommand AddMapCommand(CLI::App& program);
Subcommand AddInductanceCommand(CLI::App& program);
Subcommand AddOptimiseCommand(CLI::App& program);

}  // namespace tessavar::cli
