// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/fp_faults.h"

namespace tessavar {

// Maps a fault code to fixed text, which the exception below copies into its what() while keeping
// the code itself for fault().
std::string_view FaultMessage(ArithmeticFault fault) {
  switch (fault) {
    case ArithmeticFault::kInvalidOperation:
      return "Invalid floating point operation";
    case ArithmeticFault::kDivisionByZero:
      return "Floating point division by zero";
    case ArithmeticFault::kOverflow:
      return "Floating point overflow";
    case ArithmeticFault::kNone:
      break;
  }
  // kNone, or a value outside the enumeration, gives an empty view.
  return {};
}

ArithmeticFaultError::ArithmeticFaultError(ArithmeticFault fault)
    : std::runtime_error(std::string(FaultMessage(fault))), fault_(fault) {}

}  // namespace tessavar
