// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/detail/fault_watch.h"

namespace tessavar {

namespace x87 {

void ThrowFault(unsigned short status) {
  ClearFlags();
  // A watch over several operations may see more than one flag; an infinity made by an overflow
  // or a division by zero that later turns into an invalid operation (inf - inf, 0 * inf) came
  // first, so it is blamed. Where that guess is not enough the caller evaluates again with every
  // operation checked, and then each check sees exactly one operation and at most one flag.
  if (status & kOverflow)
    throw ArithmeticFaultError(ArithmeticFault::kOverflow);
  if (status & kDivisionByZero)
    throw ArithmeticFaultError(ArithmeticFault::kDivisionByZero);
  throw ArithmeticFaultError(ArithmeticFault::kInvalidOperation);
}

}  // namespace x87

}  // namespace tessavar
