#include "fp_faults.h"

#include <cfenv>

namespace tessavar {

namespace {
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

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

FaultWatch::FaultWatch() noexcept {
  std::feclearexcept(FE_ALL_EXCEPT);
}

FaultWatch::~FaultWatch() {
  std::feclearexcept(FE_ALL_EXCEPT);
}

long FaultWatch::RaisedFlags() noexcept {
  return std::fetestexcept(kFaultFlags);
}

void FaultWatch::Throw(long flags) {
  std::feclearexcept(FE_ALL_EXCEPT);
  // Checks are placed after every value that can fault, so one check sees one fault, except that
  // an infinity made by an overflow or a division by zero often turns into an invalid operation
  // later in the same expression (inf - inf, 0 * inf). The infinity came first, so it is blamed.
  // A NaN from an invalid operation raises nothing further.
  if (flags & FE_OVERFLOW)
    throw ArithmeticFaultError(ArithmeticFault::kOverflow);
  if (flags & FE_DIVBYZERO)
    throw ArithmeticFaultError(ArithmeticFault::kDivisionByZero);
  throw ArithmeticFaultError(ArithmeticFault::kInvalidOperation);
}

}  // namespace tessavar
