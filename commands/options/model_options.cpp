// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/model_options.h"

#include "commands/options/option_error.h"

namespace tessavar::options {

analysis::FieldModel ParseModelOption(const std::string& text, const std::string& option) {
  try {
    return analysis::ParseFieldModel(text);
  } catch (const analysis::FieldModelError& e) {
    throw OptionError(option + " " + e.what());
  }
}

}  // namespace tessavar::options
