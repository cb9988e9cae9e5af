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

}  // namespace tessavar
