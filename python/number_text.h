// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "text/parse_number.h"

namespace tessavar::python {

// An option's number in 80 bits from the text the package passes ("0.3", "1e-3"), read as
// tessavar-calc reads its options; ValueError for a text that is no number.
inline long double NumberOf(const std::string& text) {
  const std::optional<long double> value = TryParseNumber(text, U'.');
  if (!value)
    throw pybind11::value_error("'" + text + "' is not a number");
  return *value;
}

}  // namespace tessavar::python
