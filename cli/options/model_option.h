// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>

#include "analysis/field/field_model.h"
#include "calc/coil_system.h"

namespace CLI {
class App;
}

namespace tessavar::cli {

// --model as a command gets it: the model, and whether the option appeared (the output then
// names the model).
struct ModelChoice {
  bool given = false;
  analysis::FieldModel model;
};

void AddModelOption(CLI::App& command, std::string& model);

// The model of --model's text (the thin turns when it is empty); throws options::OptionError for
// a text ParseFieldModel refuses.
ModelChoice ParseModel(const std::string& model);

}  // namespace tessavar::cli
