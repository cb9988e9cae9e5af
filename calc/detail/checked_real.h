// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cmath>

#include "calc/detail/fault_watch.h"

namespace tessavar {

// An extended number whose every operation is checked on its own: the status flags are read
// right after each operation, so the first fault raised in time is the one thrown, as
// ArithmeticFaultError, before any later operation runs. The formulas are written once as
// templates over the number type: with long double they run at full speed and are checked at
// each stored value; with CheckedReal they find which operation faulted first. Expects clear
// flags at the start (a FaultWatch in scope).
//
// Evaluation order: C++ leaves the order of the two operands of a binary operator open, so the
// formulas written for both types sequence every operand that holds an operation of its own in
// a statement of its own, in the order the formula is written. Within one operation, each
// operand passes through an empty asm that the compiler must assume changes it, and that, being
// volatile, stays after the previous operation's status read: so no operation can start before
// the one ahead of it has been checked.
//
// Comparisons are not checked: they raise the invalid flag only on a NaN operand, and a NaN
// comes only from an invalid operation, which has already been thrown.
class CheckedReal {
 public:
  constexpr CheckedReal() = default;
  // Implicit, so that model values and the constants of the formulas mix with checked ones.
  constexpr CheckedReal(long double value) : value_(value) {}
  explicit operator long double() const { return value_; }

  friend CheckedReal operator+(CheckedReal a, CheckedReal b) {
    return Binary(a, b, [](long double x, long double y) { return x + y; });
  }
  friend CheckedReal operator-(CheckedReal a, CheckedReal b) {
    return Binary(a, b, [](long double x, long double y) { return x - y; });
  }
  friend CheckedReal operator*(CheckedReal a, CheckedReal b) {
    return Binary(a, b, [](long double x, long double y) { return x * y; });
  }
  friend CheckedReal operator/(CheckedReal a, CheckedReal b) {
    return Binary(a, b, [](long double x, long double y) { return x / y; });
  }
  friend CheckedReal sqrt(CheckedReal a) {
    return Unary(a, [](long double x) { return std::sqrt(x); });
  }
  friend CheckedReal atan(CheckedReal a) {
    return Unary(a, [](long double x) { return std::atan(x); });
  }
  friend CheckedReal fabs(CheckedReal a) {
    return Unary(a, [](long double x) { return std::fabs(x); });
  }

  friend bool operator==(CheckedReal a, CheckedReal b) { return a.value_ == b.value_; }
  friend bool operator<(CheckedReal a, CheckedReal b) { return a.value_ < b.value_; }
  friend bool operator>(CheckedReal a, CheckedReal b) { return a.value_ > b.value_; }
  friend bool operator<=(CheckedReal a, CheckedReal b) { return a.value_ <= b.value_; }

 private:
  template <class Operation>
  static CheckedReal Binary(CheckedReal a, CheckedReal b, Operation operation) {
    long double x = a.value_, y = b.value_;
    asm volatile("" : "+m"(x), "+m"(y));
    return Checked(operation(x, y));
  }
  template <class Operation>
  static CheckedReal Unary(CheckedReal a, Operation operation) {
    long double x = a.value_;
    asm volatile("" : "+m"(x));
    return Checked(operation(x));
  }
  static CheckedReal Checked(long double result) {
    if (const unsigned short status = x87::StatusAfter(result); status & x87::kFaultBits)
      x87::ThrowFault(status);
    return result;
  }

  long double value_ = 0;
};

// The value of either number type, as the model stores it.
inline long double Extended(long double value) {
  return value;
}
inline long double Extended(CheckedReal value) {
  return static_cast<long double>(value);
}

}  // namespace tessavar
