// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "fp_faults.h"

namespace tessavar {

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
  return {};
}

ArithmeticFaultError::ArithmeticFaultError(ArithmeticFault fault)
    : std::runtime_error(std::string(FaultMessage(fault))), fault_(fault) {}

void FaultWatch::Throw(unsigned short status) {
  ClearX87Flags();
  // Checks are placed after every value that can fault, so one check sees one fault, except that
  // an infinity made by an overflow or a division by zero often turns into an invalid operation
  // later in the same expression (inf - inf, 0 * inf). The infinity came first, so it is blamed.
  // A NaN from an invalid operation raises nothing further.
  if (status & kOverflow)
    throw ArithmeticFaultError(ArithmeticFault::kOverflow);
  if (status & kDivisionByZero)
    throw ArithmeticFaultError(ArithmeticFault::kDivisionByZero);
  throw ArithmeticFaultError(ArithmeticFault::kInvalidOperation);
}

}  // namespace tessavar
