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
class FaultWatch {
 public:
  FaultWatch() noexcept;
  ~FaultWatch();
  FaultWatch(const FaultWatch&) = delete;
  FaultWatch& operator=(const FaultWatch&) = delete;

  // Throws ArithmeticFaultError if computing `value`, or anything since the previous check,
  // raised a fault. g++ schedules x87 arithmetic freely around calls that read the flags, so the
  // value is pinned into a register before the flags are read ("+t"), and the memory clobber
  // keeps every later step, whose inputs are loaded from the model, from moving above the check.
  void Check(long double value) {
    asm volatile("" : "+t"(value) : : "memory");
    if (long flags = RaisedFlags())
      Throw(flags);
  }

 private:
  static long RaisedFlags() noexcept;
  [[noreturn]] static void Throw(long flags);
};

}  // namespace tessavar
