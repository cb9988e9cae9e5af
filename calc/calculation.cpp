// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/calculation.h"

#include <cmath>
#include <type_traits>

#include "calc/detail/checked_real.h"
#include "calc/detail/fault_watch.h"
#include "calc/detail/field_steps.h"
#include "calc/detail/winding_steps.h"
#include "calc/validation.h"
#include "calc/winding.h"

namespace tessavar {

namespace {

constexpr long double kNegligibleComponent = 1E-6L;
constexpr long double kNegligibleAngle = 1E-4L;

// Fills the rows in display order, checking each value before it counts as produced.
class RowWriter {
 public:
  explicit RowWriter(CalculationResult& result) : result_(result) {}

  template <class Real>
  void Add(Real value, bool negligible = false) {
    watch_.Check(Extended(value));
    result_.rows[result_.produced++] = {Extended(value), negligible};
  }
  template <class Real>
  void Check(Real value) {
    watch_.Check(Extended(value));
  }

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

// The winding, the centre field and the rows, in one number type (see CheckedReal): long double
// checks each stored value, CheckedReal each operation, in the order the formulas are written.
template <class Real>
void Evaluate(CoilSystem& s, SourceKind kind, CalculationResult& result) {
  using std::fabs;
  WindingSteps<Real>(s, kind);
  const Vector3Of<Real> centre = CentreFieldSteps<Real>(s);

  RowWriter rows(result);
  for (CoilIndex k : kCoils)
    rows.Add(s.b1[k]);
  for (CoilIndex k : kCoils)
    rows.Add(s.N[k]);
  rows.Add(s.R);
  rows.Add(kind == skVoltage ? s.I : s.U);
  for (CoilIndex k : kCoils)
    rows.Add(Real(s.j[k]) / 1000000);
  rows.Add(s.P);
  rows.Add(s.B0);
  rows.Add(s.K0);

  // The components and the modulus are computed once for the field point: the zero rule of each
  // component needs the modulus, so BSystemX, BSystemY, BSystemZ and the modulus all come before
  // the X row. Only the long double steps of the centre field computed the whole induction at
  // the centre, and then it is reused.
  const bool reuseCentre = !std::is_same_v<Real, CheckedReal> && AtTheCentre(s);
  const Vector3Of<Real> b = reuseCentre ? centre : SystemInductionOf<Real>(s, s.x, s.y, s.z, s.I);
  const Real modulus = InductionModulusOf(b);
  for (const Real& component : {b.x, b.y, b.z}) {
    // The ratio of the zero rule is one more division that may fault.
    if (!(modulus == 0))
      rows.Check(fabs(component) / modulus);
    rows.Add(component, NegligibleComponent(Extended(component), Extended(modulus)));
  }
  rows.Add(modulus);
  const Real angle = InductionAngleOf(b);
  rows.Add(angle, NegligibleAngle(Extended(angle)));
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
    try {
      Evaluate<long double>(s, kind, result);
    } catch (const ArithmeticFaultError&) {
      // Something faulted, but the checks at the stored values cannot tell what came first when
      // one value saw several faults, and the fast steps evaluate the X and Y terms at the centre
      // before the rows that need them. Evaluating again with every operation checked finds the
      // first fault in the written order; it stores the same values, so the model ends as if
      // only the checked steps had run.
      result = CalculationResult{};
      Evaluate<CheckedReal>(s, kind, result);
    }
  } catch (const ArithmeticFaultError& error) {
    result.outcome = CalculationResult::Outcome::kArithmeticFault;
    result.fault = error.fault();
    result.message = FaultMessage(error.fault());
  }
  return result;
}

std::optional<std::string> ValidateAndComputeWinding(CoilSystem& s, SourceKind kind) {
  if (auto message = ValidateCoilSystem(s))
    return std::string(*message);
  try {
    ComputeWinding(s, kind);
  } catch (const ArithmeticFaultError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

}  // namespace tessavar
