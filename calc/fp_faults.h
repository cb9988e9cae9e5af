// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string_view>

namespace tessavar {

// The three floating-point conditions that end a calculation. Underflow, denormals and inexact
// results are not faults.
enum class ArithmeticFault { kNone, kInvalidOperation, kDivisionByZero, kOverflow };

// "Invalid floating point operation", "Floating point division by zero", "Floating point overflow".
std::string_view FaultMessage(ArithmeticFault fault);

// Raised by the calculation at the first step that faulted.
class ArithmeticFaultError : public std::runtime_error {
 public:
  explicit ArithmeticFaultError(ArithmeticFault fault);
  ArithmeticFault fault() const noexcept { return fault_; }

 private:
  ArithmeticFault fault_;
};

// Watches the floating-point status flags over one operation. It starts with clear flags and,
// however the operation ends, leaves them clear again, so a fault never leaks into the next
// command. The control words (rounding, precision, masks) are never changed: every exception
// stays masked and the flags are read after each step instead of trapping.
//
// All of the calculation's arithmetic is long double, that is x87, so the x87 status word holds
// every flag it can raise; reading it (fnstsw) and clearing it (fnclex) cost a few cycles,
// against a hundred and more for the <cfenv> calls, which also save and load the SSE state.
class FaultWatch {
 public:
  FaultWatch() noexcept { ClearX87Flags(); }
  ~FaultWatch() { ClearX87Flags(); }
  FaultWatch(const FaultWatch&) = delete;
  FaultWatch& operator=(const FaultWatch&) = delete;

  // Throws ArithmeticFaultError if computing `value`, or anything since the previous check,
  // raised a fault. g++ schedules x87 arithmetic freely around code that reads the flags, so
  // the value is pinned into a register before the status word is read ("+t"), and the memory
  // clobber keeps every later step, whose inputs are loaded from the model, from moving above
  // the check.
  void Check(long double value) {
    unsigned short status;
    asm volatile("fnstsw %0" : "=a"(status), "+t"(value) : : "memory");
    if (status & kFaultBits)
      Throw(status);
  }

 private:
  // Invalid operation, division by zero and overflow in the x87 status word.
  static constexpr unsigned short kInvalid = 0x01, kDivisionByZero = 0x04, kOverflow = 0x08;
  static constexpr unsigned short kFaultBits = kInvalid | kDivisionByZero | kOverflow;

  static void ClearX87Flags() noexcept { asm volatile("fnclex" : : : "memory"); }
  [[noreturn]] static void Throw(unsigned short status);
};

}  // namespace tessavar
