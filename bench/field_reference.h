// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "calc/calculation.h"
#include "calc/coil_system.h"
#include "calc/field.h"

namespace tessavar::bench {

// What the window shows for one field point: the three components with their zero rule, the
// modulus and the angle with its zero rule (the product's own rules, calculation.h).
struct ShownField {
  long double bx = 0, by = 0, bz = 0, modulus = 0, angle = 0;
  bool bxZero = false, byZero = false, bzZero = false, angleZero = false;
};

// The rows as the formulas read: every component and the modulus evaluated anew wherever a row
// uses it. A component row takes the component once and the modulus once for its zero rule,
// the modulus row and the angle row take their own, so the three coils' field is summed eight
// times for one point. This is the baseline that computing the field once is measured against.
inline ShownField ShownFieldAsWritten(const CoilSystem& s, long double x, long double y,
                                      long double z) {
  const auto zeroRule = [&](long double component) {
    return NegligibleComponent(component, BSystemMod(s, x, y, z, s.I));
  };
  ShownField f;
  f.bx = BSystemX(s, x, y, z, s.I);
  f.bxZero = zeroRule(f.bx);
  f.by = BSystemY(s, x, y, z, s.I);
  f.byZero = zeroRule(f.by);
  f.bz = BSystemZ(s, x, y, z, s.I);
  f.bzZero = zeroRule(f.bz);
  f.modulus = BSystemMod(s, x, y, z, s.I);
  f.angle = FiSystem(s, x, y, z);
  f.angleZero = NegligibleAngle(f.angle);
  return f;
}

// The same rows from one evaluation of the field, as the calculation does it.
inline ShownField ShownFieldOnce(const CoilSystem& s, long double x, long double y, long double z) {
  const FieldAtPoint at = FieldAt(s, x, y, z, s.I);
  const auto zeroRule = [&](long double component) {
    return NegligibleComponent(component, at.modulus);
  };
  ShownField f;
  f.bx = at.b.x;
  f.bxZero = zeroRule(f.bx);
  f.by = at.b.y;
  f.byZero = zeroRule(f.by);
  f.bz = at.b.z;
  f.bzZero = zeroRule(f.bz);
  f.modulus = at.modulus;
  f.angle = at.angle;
  f.angleZero = NegligibleAngle(f.angle);
  return f;
}

}  // namespace tessavar::bench
