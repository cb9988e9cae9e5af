// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/fp_faults.h"

namespace tessavar {

// The x87 status word: all of the calculation's arithmetic is long double, that is x87, so it
// holds every flag the calculation can raise. Reading it (fnstsw) and clearing it (fnclex) cost a
// few cycles, against a hundred and more for the <cfenv> calls, which also save and load the SSE
// state.
namespace x87 {

// Invalid operation, division by zero and overflow.
inline constexpr unsigned short kInvalid = 0x01, kDivisionByZero = 0x04, kOverflow = 0x08;
inline constexpr unsigned short kFaultBits = kInvalid | kDivisionByZero | kOverflow;

inline void ClearFlags() noexcept {
  asm volatile("fnclex" : : : "memory");
}

// Clears the flags and throws the fault that `status` shows.
[[noreturn]] void ThrowFault(unsigned short status);

// Reads the status word once `value` is computed. g++ schedules x87 arithmetic freely around
// code that reads the flags, so the value is pinned into a register before the status word is
// read ("+t"), and the memory clobber keeps every later step whose inputs are loaded from memory
// from moving above the read.
inline unsigned short StatusAfter(long double& value) noexcept {
  unsigned short status;
  asm volatile("fnstsw %0" : "=a"(status), "+t"(value) : : "memory");
  return status;
}

}  // namespace x87

// Watches the floating-point status flags over one operation. It starts with clear flags and,
// however the operation ends, leaves them clear again, so a fault never leaks into the next
// command. The control words (rounding, precision, masks) are never changed: every exception
// stays masked and the flags are read after each step instead of trapping.
class FaultWatch {
 public:
  FaultWatch() noexcept { x87::ClearFlags(); }
  ~FaultWatch() { x87::ClearFlags(); }
  FaultWatch(const FaultWatch&) = delete;
  FaultWatch& operator=(const FaultWatch&) = delete;

  // Throws ArithmeticFaultError if computing `value`, or anything since the previous check,
  // raised a fault. The flags are sticky, so a check sees every fault since the last one, but not
  // which came first when there were several: the callers find that by evaluating again with
  // every single operation checked (CheckedReal).
  void Check(long double value) {
    if (const unsigned short status = x87::StatusAfter(value); status & x87::kFaultBits)
      x87::ThrowFault(status);
  }
};

}  // namespace tessavar
