// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/winding.h"

#include "calc/detail/checked_real.h"
#include "calc/detail/fault_watch.h"
#include "calc/detail/winding_steps.h"

namespace tessavar {

// Each formula is evaluated from left to right as written, one operation after the other: an
// operand that holds an operation of its own gets a statement of its own (see CheckedReal).
template <class Real>
void WindingSteps(CoilSystem& s, SourceKind kind) {
  FaultWatch watch;
  // Each value is checked before it is stored, so a faulting step leaves its target untouched,
  // and every later step reads its inputs back from the model, after the check.
  auto store = [&watch](long double& target, Real value) {
    watch.Check(Extended(value));
    target = Extended(value);
  };

  // Turns: a fraction Lambda of the winding's cross-section H * (a2 - a1) / 2 on each side is
  // conductor, and one turn takes pi * D^2 / 4 of it.
  for (CoilIndex k : kCoils) {
    Real turns = Real(s.H[k]) * 2;
    turns = turns * (Real(s.a2[k]) - s.a1[k]);
    turns = turns * s.Lambda[k];
    Real wire = Real(kPi) * s.D[k];
    wire = wire * s.D[k];
    store(s.N[k], turns / wire);
  }

  // Resistance of N mean turns of perimeter 2 * (a1 + b2) in series, the coils added in order.
  Real R = 0;
  for (CoilIndex k : kCoils) {
    Real length = Real(s.Roe[k]) * 16;
    length = length * s.Lambda[k];
    length = length * s.H[k];
    length = length * (Real(s.a1[k]) + s.b2[k]);
    length = length * (Real(s.a2[k]) - s.a1[k]);
    Real section = Real(kPi2) * s.D[k];
    for (int power = 2; power <= 4; ++power)
      section = section * s.D[k];
    const Real Rk = length / section;
    watch.Check(Extended(Rk));
    R = k == LOW ? Rk : R + Rk;
    watch.Check(Extended(R));
  }
  s.R = Extended(R);

  for (CoilIndex k : kCoils) {
    store(s.am[k], (Real(s.a1[k]) + s.a2[k]) / 2);
    store(s.bm[k], Real(s.b2[k]) - (Real(s.a2[k]) - s.a1[k]) / 2);
    store(s.b1[k], HoleWidth<Real>(s.a1[k], s.a2[k], s.b2[k]));
  }

  if (kind == skVoltage) {
    store(s.I, Real(s.U) / s.R);
  } else {
    store(s.U, Real(s.I) * s.R);
  }

  // Current density averaged over the whole winding cross-section, in A/m^2.
  for (CoilIndex k : kCoils) {
    Real current = Real(s.Lambda[k]) * 4;
    current = current * s.I;
    Real wire = Real(kPi) * s.D[k];
    wire = wire * s.D[k];
    store(s.j[k], current / wire);
  }

  store(s.P, (Real(s.I) * s.I) * s.R);

  // Conductor volume Lambda * H * (a2 - a1) * (a1 + b2) times density, the coils added in order.
  Real m = 0;
  for (CoilIndex k : kCoils) {
    Real mk = Real(s.Ro[k]) * s.Lambda[k];
    mk = mk * s.H[k];
    mk = mk * (Real(s.a2[k]) - s.a1[k]);
    mk = mk * (Real(s.a1[k]) + s.b2[k]);
    watch.Check(Extended(mk));
    m = k == LOW ? mk : m + mk;
    watch.Check(Extended(m));
  }
  s.m = Extended(m);
}

template void WindingSteps<long double>(CoilSystem&, SourceKind);
template void WindingSteps<CheckedReal>(CoilSystem&, SourceKind);

void ComputeWinding(CoilSystem& s, SourceKind kind) {
  try {
    WindingSteps<long double>(s, kind);
  } catch (const ArithmeticFaultError&) {
    // Which operation faulted first: the same steps with every operation checked store the same
    // values up to it and throw its fault. They run the very operations that faulted, so the
    // rethrow below is only a safety net.
    WindingSteps<CheckedReal>(s, kind);
    throw;
  }
}

}  // namespace tessavar
