// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

// A test-only evaluation of the calculation that follows the written formulas to the letter, one
// operation at a time, and asks <cfenv> for the fault flags after every single operation. It is
// written apart from the calculation code (no shared formulas, no CheckedReal, a different way of
// reading the flags), so it can say independently which fault comes first and after how many
// result rows. Every operand and result goes through a volatile variable, which keeps g++ from
// moving any operation past the flag test (facts: stores to a volatile long double after each
// step give the right blame at every optimisation level).

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "calc/coil_system.h"

namespace tessavar::testing {

struct WrittenOrderResult {
  std::string fault;              // the message of the first fault, empty when none
  std::vector<long double> rows;  // the values of the rows completed before it
};

class WrittenOrderEvaluator {
 public:
  // `s` holds inputs that passed validation; voltage source.
  static WrittenOrderResult Run(CoilSystem s) {
    std::feclearexcept(FE_ALL_EXCEPT);
    WrittenOrderEvaluator e(s);
    try {
      e.Winding();
      e.CentreField();
      e.Rows();
    } catch (const Fault& fault) {
      e.out_.fault = fault.message;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    return e.out_;
  }

 private:
  struct Fault {
    const char* message;
  };
  explicit WrittenOrderEvaluator(CoilSystem& s) : s_(s) {}

  static void Test() {
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (flags & FE_INVALID)
      throw Fault{"Invalid floating point operation"};
    if (flags & FE_DIVBYZERO)
      throw Fault{"Floating point division by zero"};
    if (flags & FE_OVERFLOW)
      throw Fault{"Floating point overflow"};
  }
  static long double Add(long double a, long double b) {
    volatile long double x = a, y = b;
    volatile long double r = x + y;
    Test();
    return r;
  }
  static long double Sub(long double a, long double b) {
    volatile long double x = a, y = b;
    volatile long double r = x - y;
    Test();
    return r;
  }
  static long double Mul(long double a, long double b) {
    volatile long double x = a, y = b;
    volatile long double r = x * y;
    Test();
    return r;
  }
  static long double Div(long double a, long double b) {
    volatile long double x = a, y = b;
    volatile long double r = x / y;
    Test();
    return r;
  }
  static long double Sqrt(long double a) {
    volatile long double x = a;
    volatile long double r = sqrtl(x);
    Test();
    return r;
  }
  static long double Atan(long double a) {
    volatile long double x = a;
    volatile long double r = atanl(x);
    Test();
    return r;
  }
  static long double Abs(long double a) {
    volatile long double x = a;
    volatile long double r = fabsl(x);
    Test();
    return r;
  }
  void Row(long double value) { out_.rows.push_back(value); }

  // Part by part, as the formulas read; the left operand of every operation is formed first.
  void Winding() {
    const long double pi = 3.1415926L, pi2 = 9.86960406437476L;
    for (CoilIndex k : kCoils) {
      // N = H x 2 x (a2 - a1) x Lambda / (pi x D x D)
      long double n = Mul(s_.H[k], 2);
      n = Mul(n, Sub(s_.a2[k], s_.a1[k]));
      n = Mul(n, s_.Lambda[k]);
      s_.N[k] = Div(n, Mul(Mul(pi, s_.D[k]), s_.D[k]));
    }
    long double Rk[3];
    for (CoilIndex k : kCoils) {
      // Roe x 16 x Lambda x H x (a1 + b2) x (a2 - a1) / (pi2 x D x D x D x D)
      long double t = Mul(Mul(Mul(s_.Roe[k], 16), s_.Lambda[k]), s_.H[k]);
      t = Mul(t, Add(s_.a1[k], s_.b2[k]));
      t = Mul(t, Sub(s_.a2[k], s_.a1[k]));
      const long double d = Mul(Mul(Mul(Mul(pi2, s_.D[k]), s_.D[k]), s_.D[k]), s_.D[k]);
      Rk[k + 1] = Div(t, d);
      if (k == CENTER)
        Rk[1] = Add(Rk[0], Rk[1]);
    }
    s_.R = Add(Rk[1], Rk[2]);
    for (CoilIndex k : kCoils) {
      s_.am[k] = Div(Add(s_.a1[k], s_.a2[k]), 2);
      s_.bm[k] = Sub(s_.b2[k], Div(Sub(s_.a2[k], s_.a1[k]), 2));
      s_.b1[k] = Add(Sub(s_.b2[k], s_.a2[k]), s_.a1[k]);
    }
    s_.I = Div(s_.U, s_.R);
    for (CoilIndex k : kCoils) {
      const long double t = Mul(Mul(s_.Lambda[k], 4), s_.I);
      s_.j[k] = Div(t, Mul(Mul(pi, s_.D[k]), s_.D[k]));
    }
    s_.P = Mul(Mul(s_.I, s_.I), s_.R);
    long double mk[3];
    for (CoilIndex k : kCoils) {
      long double t = Mul(Mul(s_.Ro[k], s_.Lambda[k]), s_.H[k]);
      t = Mul(t, Sub(s_.a2[k], s_.a1[k]));
      mk[k + 1] = Mul(t, Add(s_.a1[k], s_.b2[k]));
      if (k == CENTER)
        mk[1] = Add(mk[0], mk[1]);
    }
    s_.m = Add(mk[1], mk[2]);
  }

  enum Axis { kX, kY, kZ };

  // [n / (z^2 + c^2) x F] x (a / da - b / db)
  static long double Term(long double n, long double z, long double c, long double F, long double a,
                          long double da, long double b, long double db) {
    const long double z2 = Mul(z, z);
    long double q = Div(n, Add(z2, Mul(c, c)));
    q = Mul(q, F);
    const long double first = Div(a, da);
    return Mul(q, Sub(first, Div(b, db)));
  }
  static long double Distance(long double z, long double u, long double v) {
    const long double z2 = Mul(z, z);
    const long double u2 = Mul(u, u);
    return Sqrt(Add(z2, Add(u2, Mul(v, v))));
  }
  long double BCoil(Axis axis, CoilIndex k, long double x, long double y, long double z,
                    long double I) const {
    const long double ah = Div(s_.am[k], 2), bh = Div(s_.bm[k], 2);
    const long double xP = Add(x, ah), xM = Sub(x, ah), yP = Add(y, bh), yM = Sub(y, bh);
    const long double dPP = Distance(z, yP, xP), dPM = Distance(z, yM, xP);
    const long double dMP = Distance(z, yP, xM), dMM = Distance(z, yM, xM);
    const long double F = Div(Mul(Mul(1.25663704E-6L, s_.N[k]), I), 12.5663704L);
    if (axis == kX) {
      const long double first = Term(z, z, xM, F, yP, dMP, yM, dMM);
      return Add(first, Term(z, z, xP, F, yM, dPM, yP, dPP));
    }
    if (axis == kY) {
      const long double first = Term(z, z, yP, F, xM, dMP, xP, dPP);
      return Add(first, Term(z, z, yM, F, xP, dPM, xM, dMM));
    }
    long double b = Term(yP, z, yP, F, xP, dPP, xM, dMP);
    b = Add(b, Term(xM, z, xM, F, yM, dMM, yP, dMP));
    b = Add(b, Term(yM, z, yM, F, xM, dMM, xP, dPM));
    return Add(b, Term(xP, z, xP, F, yP, dPP, yM, dPM));
  }
  long double BSystem(Axis axis, long double x, long double y, long double z, long double I) const {
    long double b = BCoil(axis, LOW, x, y, Sub(z, s_.zCoil(LOW)), I);
    b = Add(b, BCoil(axis, CENTER, x, y, Sub(z, s_.zCoil(CENTER)), I));
    return Add(b, BCoil(axis, HIGH, x, y, Sub(z, s_.zCoil(HIGH)), I));
  }
  long double BSystemMod(long double x, long double y, long double z, long double I) const {
    const long double bx = BSystem(kX, x, y, z, I), by = BSystem(kY, x, y, z, I);
    const long double bz = BSystem(kZ, x, y, z, I);
    const long double bx2 = Mul(bx, bx);
    const long double sum = Add(bx2, Mul(by, by));
    return Sqrt(Add(sum, Mul(bz, bz)));
  }
  // With the mend: a field perpendicular to Z is at 90 degrees when either of Bx, By is non-zero.
  long double FiSystem(long double x, long double y, long double z) const {
    const long double bx = BSystem(kX, x, y, z, s_.I), by = BSystem(kY, x, y, z, s_.I);
    const long double bz = BSystem(kZ, x, y, z, s_.I);
    const long double bx2 = Mul(bx, bx);
    const long double bxy = Sqrt(Add(bx2, Mul(by, by)));
    long double fi = 0;
    if (bz == 0)
      fi = (bx != 0 || by != 0) ? 90 : 360;
    if (bz > 0)
      fi = Div(Mul(Atan(Div(bxy, bz)), 180), 3.1415926L);
    if (bz < 0)
      fi = Add(Div(Mul(Atan(Div(bxy, bz)), 180), 3.1415926L), 180);
    return fi;
  }

  void CentreField() {
    s_.B0 = BSystem(kZ, 0, 0, 0, s_.I);
    s_.K0 = s_.I == 0 ? 0 : Div(BSystem(kZ, 0, 0, 0, s_.I), s_.I);
  }

  void Rows() {
    for (CoilIndex k : kCoils)
      Row(s_.b1[k]);
    for (CoilIndex k : kCoils)
      Row(s_.N[k]);
    Row(s_.R);
    Row(s_.I);
    for (CoilIndex k : kCoils)
      Row(Div(s_.j[k], 1000000));
    Row(s_.P);
    Row(s_.B0);
    Row(s_.K0);
    for (Axis axis : {kX, kY, kZ}) {
      const long double b = BSystem(axis, s_.x, s_.y, s_.z, s_.I);
      if (BSystemMod(s_.x, s_.y, s_.z, s_.I) != 0) {
        const long double magnitude = Abs(b);
        Div(magnitude, BSystemMod(s_.x, s_.y, s_.z, s_.I));
      }
      Row(b);
    }
    Row(BSystemMod(s_.x, s_.y, s_.z, s_.I));
    Row(FiSystem(s_.x, s_.y, s_.z));
    Row(s_.m);
  }

  CoilSystem& s_;
  WrittenOrderResult out_;
};

}  // namespace tessavar::testing
