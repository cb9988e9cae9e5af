// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "biot_savart_quadrature.h"
#include "calc/coil_system.h"

namespace tessavar::testing {

// The induction of a voltage-fed system by numerical integration, derived from the inputs alone
// and not from values the code computed: the mean turn runs through the middle of a winding
// (a2 - a1) / 2 thick, a fraction Lambda of each side's cross-section is wire of cross-section
// pi D^2 / 4 (pi being the system's 3.1415926), and the current is U over the resistance of all
// that wire.
class IntegratedField {
 public:
  explicit IntegratedField(const CoilSystem& inputs) : inputs_(inputs) {
    constexpr long double kSystemPi = 3.1415926L;
    long double resistance = 0;
    for (CoilIndex k : kCoils) {
      const long double thickness = (inputs.a2[k] - inputs.a1[k]) / 2;
      const long double wire = kSystemPi * inputs.D[k] * inputs.D[k] / 4;
      am_[k] = inputs.a1[k] + thickness;
      bm_[k] = inputs.b2[k] - thickness;
      turns_[k] = inputs.Lambda[k] * inputs.H[k] * thickness / wire;
      resistance += inputs.Roe[k] * turns_[k] * 2 * (am_[k] + bm_[k]) / wire;
    }
    current_ = inputs.U / resistance;
  }

  long double current() const { return current_; }

  Vector3 At(long double x, long double y, long double z) const {
    Vector3 sum;
    for (CoilIndex k : kCoils) {
      const Vector3 b =
          quadrature_.At(am_[k], bm_[k], turns_[k] * current_, x, y, z - inputs_.zCoil(k));
      sum.x += b.x;
      sum.y += b.y;
      sum.z += b.z;
    }
    return sum;
  }

 private:
  CoilSystem inputs_;
  BiotSavartQuadrature quadrature_;
  CoilArray am_, bm_, turns_;
  long double current_ = 0;
};

}  // namespace tessavar::testing
