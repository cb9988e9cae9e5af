// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/options/model_option.h"

#include <CLI/CLI.hpp>

#include "commands/options/model_options.h"

namespace tessavar::cli {

// Only stores the text, which ParseModel reads later; `model` must outlive the parse.
void AddModelOption(CLI::App& command, std::string& model) {
  command
      .add_option("--model", model,
                  "The field model: thin-turn (each coil its mean turn, the window's; the "
                  "default) or winding[=NxM] (the ampere-turns spread over the whole winding, "
                  "N x M nodes across its thickness and height, 1 to 64 each; default 6x6)")
      ->type_name("thin-turn|winding[=NxM]");
}

ModelChoice ParseModel(const std::string& model) {
  // An empty text counts as the option left out, so `given` stays false and the model is the
  // default one.
  if (model.empty())
    return {};
  return {true, options::ParseModelOption(model, "--model")};
}

}  // namespace tessavar::cli
