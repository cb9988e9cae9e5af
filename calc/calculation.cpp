// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calculation.h"

#include <cmath>

#include "field.h"
#include "validation.h"
#include "winding.h"

namespace tessavar {

namespace {

constexpr long double kNegligibleComponent = 1E-6L;
constexpr long double kNegligibleAngle = 1E-4L;

// Fills the rows in display order, checking each value before it counts as produced.
class RowWriter {
 public:
  explicit RowWriter(CalculationResult& result) : result_(result) {}

  void Add(long double value, bool negligible = false) {
    watch_.Check(value);
    result_.rows[result_.produced++] = {value, negligible};
  }
  void Check(long double value) { watch_.Check(value); }

 private:
  CalculationResult& result_;
  FaultWatch watch_;
};

// The field point is the system centre itself (positive zeros, so that even the signs of zero
// components match).
bool AtTheCentre(const CoilSystem& s) {
  return s.x == 0 && s.y == 0 && s.z == 0 && !std::signbit(s.x) && !std::signbit(s.y) &&
         !std::signbit(s.z);
}

void ComputeRows(const CoilSystem& s, SourceKind kind, const Induction& centre,
                 CalculationResult& result) {
  RowWriter rows(result);
  for (CoilIndex k : kCoils)
    rows.Add(s.b1[k]);
  for (CoilIndex k : kCoils)
    rows.Add(s.N[k]);
  rows.Add(s.R);
  rows.Add(kind == skVoltage ? s.I : s.U);
  for (CoilIndex k : kCoils)
    rows.Add(s.j[k] / 1000000);
  rows.Add(s.P);
  rows.Add(s.B0);
  rows.Add(s.K0);

  // The components, the modulus and the angle are computed once for the field point; at the
  // centre they are those the centre field was found from.
  const Induction b = AtTheCentre(s) ? centre : SystemInduction(s, s.x, s.y, s.z, s.I);
  const long double modulus = InductionModulus(b);
  rows.Check(b.x);
  rows.Check(b.y);
  rows.Check(b.z);
  rows.Check(modulus);
  for (long double component : {b.x, b.y, b.z}) {
    if (modulus != 0)
      rows.Check(std::fabs(component) / modulus);
    rows.Add(component, NegligibleComponent(component, modulus));
  }
  rows.Add(modulus);
  const long double angle = InductionAngle(b);
  rows.Add(angle, NegligibleAngle(angle));
  rows.Add(s.m);
}

}  // namespace

bool NegligibleComponent(long double component, long double modulus) {
  return modulus == 0 || std::fabs(component) / modulus <= kNegligibleComponent;
}

bool NegligibleAngle(long double angle) {
  return std::fabs(angle) <= kNegligibleAngle;
}

CalculationResult Calculate(CoilSystem& s, SourceKind kind) {
  const FaultWatch watch;  // comparisons of huge values may raise flags; none may outlive us
  CalculationResult result;
  if (auto failure = ValidateCoilSystem(s)) {
    result.outcome = CalculationResult::Outcome::kInvalidInput;
    result.message = *failure;
    return result;
  }
  try {
    ComputeWinding(s, kind);
    const Induction centre = ComputeCentreField(s);
    ComputeRows(s, kind, centre, result);
  } catch (const ArithmeticFaultError& error) {
    result.outcome = CalculationResult::Outcome::kArithmeticFault;
    result.fault = error.fault();
    result.message = FaultMessage(error.fault());
  }
  return result;
}

}  // namespace tessavar
