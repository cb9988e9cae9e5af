// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "analysis/field/field_model.h"

namespace tessavar::options {

// The field model of a text, "thin-turn", "winding" or "winding=NxM", by the library's one
// parser; a refusal names the option before the library's words ("--model 'x': ...").
analysis::FieldModel ParseModelOption(const std::string& text, const std::string& option);

}  // namespace tessavar::options
