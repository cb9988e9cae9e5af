// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/coil_system.h"
#include "calc/fp_faults.h"

namespace tessavar {

// The displayed results of one calculation, in display order.
enum ResultRow : int {
  kRowB1Low,
  kRowB1Center,
  kRowB1High,
  kRowNLow,
  kRowNCenter,
  kRowNHigh,
  kRowR,
  kRowSource,  // I for a voltage source, U for a current source
  kRowJLow,
  kRowJCenter,
  kRowJHigh,  // in A/mm^2
  kRowP,
  kRowB0,
  kRowK0,
  kRowBx,
  kRowBy,
  kRowBz,
  kRowModulus,
  kRowAngle,
  kRowMass,
  kResultRowCount
};

struct ResultValue {
  long double value = 0;
  // A field component negligible against the modulus (ratio at most 1E-6, or no field at all)
  // or an angle of at most 1E-4 degrees, shown as "0" rather than as rounding noise.
  bool negligible = false;
};

struct CalculationResult {
  enum class Outcome { kComputed, kInvalidInput, kArithmeticFault };
  Outcome outcome = Outcome::kComputed;
  // The failing rule's text for kInvalidInput, the fault's text for kArithmeticFault.
  std::string_view message;
  ArithmeticFault fault = ArithmeticFault::kNone;
  // How many leading rows of `rows` hold values: all of them when computed, those computed
  // before the fault otherwise, none for invalid input.
  int produced = 0;
  std::array<ResultValue, kResultRowCount> rows{};
};

// The component zero rule: a component shows "0" when there is no field at all, or when it is
// at most 1E-6 of the modulus, a ratio of exactly 1E-6 included.
bool NegligibleComponent(long double component, long double modulus);

// The angle zero rule: an angle of at most 1E-4 degrees, exactly 1E-4 included, shows "0".
bool NegligibleAngle(long double angle);

// The validation rules, then ComputeWinding, in place: the message of the first rule broken or of
// the fault, or nothing when the design computed (as Calculate computes it, without the field).
std::optional<std::string> ValidateAndComputeWinding(CoilSystem& s, SourceKind kind);

// The Calculate command without the window: validates the filled-in model, computes the winding
// and the centre field, and then the displayed values row by row, at the model's field point.
// An arithmetic fault stops it at the first value that faults; the floating-point flags are
// clear again on return.
CalculationResult Calculate(CoilSystem& s, SourceKind kind);

}  // namespace tessavar
