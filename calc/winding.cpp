// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "winding.h"

#include "fp_faults.h"

namespace tessavar {

void ComputeWinding(CoilSystem& s, SourceKind kind) {
  FaultWatch watch;
  // Each value is checked before it is stored, so a faulting step leaves its target untouched,
  // and every later step reads its inputs back from the model, after the check.
  auto store = [&watch](long double& target, long double value) {
    watch.Check(value);
    target = value;
  };

  // Turns: a fraction Lambda of the winding's cross-section H * (a2 - a1) / 2 on each side is
  // conductor, and one turn takes pi * D^2 / 4 of it.
  for (CoilIndex k : kCoils) {
    store(s.N[k], s.H[k] * 2 * (s.a2[k] - s.a1[k]) * s.Lambda[k] / (kPi * s.D[k] * s.D[k]));
  }

  // Resistance of N mean turns of perimeter 2 * (a1 + b2) in series, the coils added in order.
  long double R = 0;
  for (CoilIndex k : kCoils) {
    const long double Rk = s.Roe[k] * 16 * s.Lambda[k] * s.H[k] * (s.a1[k] + s.b2[k]) *
                           (s.a2[k] - s.a1[k]) / (kPi2 * s.D[k] * s.D[k] * s.D[k] * s.D[k]);
    watch.Check(Rk);
    R += Rk;
    watch.Check(R);
  }
  s.R = R;

  for (CoilIndex k : kCoils) {
    store(s.am[k], (s.a1[k] + s.a2[k]) / 2);
    store(s.bm[k], s.b2[k] - (s.a2[k] - s.a1[k]) / 2);
    store(s.b1[k], (s.b2[k] - s.a2[k]) + s.a1[k]);
  }

  if (kind == skVoltage) {
    store(s.I, s.U / s.R);
  } else {
    store(s.U, s.I * s.R);
  }

  // Current density averaged over the whole winding cross-section, in A/m^2.
  for (CoilIndex k : kCoils) {
    store(s.j[k], s.Lambda[k] * 4 * s.I / (kPi * s.D[k] * s.D[k]));
  }

  store(s.P, (s.I * s.I) * s.R);

  // Conductor volume Lambda * H * (a2 - a1) * (a1 + b2) times density, the coils added in order.
  long double m = 0;
  for (CoilIndex k : kCoils) {
    const long double mk =
        s.Ro[k] * s.Lambda[k] * s.H[k] * (s.a2[k] - s.a1[k]) * (s.a1[k] + s.b2[k]);
    watch.Check(mk);
    m += mk;
    watch.Check(m);
  }
  s.m = m;
}

}  // namespace tessavar
