// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/coupling/inductance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessavar::analysis {

namespace {

// mu0 / 4 pi in the system's constants.
long double MuOver4Pi() {
  return kMu0 / kFourPi;
}

// The second antiderivative of 1 / sqrt(u^2 + d^2) in u. For d = 0 (collinear filaments) the
// term -|u| ln d is left out: it cancels in the sum below whenever the two filaments do not
// overlap, the only case in which their integral is finite.
long double Antiderivative(long double u, long double d) {
  if (d == 0)
    return u == 0 ? 0 : std::fabs(u) * std::log(2 * std::fabs(u)) - std::fabs(u);
  return u * std::asinh(u / d) - std::hypot(u, d);
}

// Neumann's double integral of dl dl' / r over two parallel straight filaments at the distance
// d from each other, both directed along +s, one over [p0, p1], the other over [q0, q1] (Grover's
// formula for filaments of any lengths and offset). Times mu0 / 4 pi it is their mutual
// inductance.
long double ParallelFilaments(long double p0, long double p1, long double q0, long double q1,
                              long double d) {
  if (d == 0 && std::max(p0, q0) < std::min(p1, q1))
    return std::numeric_limits<long double>::infinity();
  return Antiderivative(p1 - q0, d) - Antiderivative(p0 - q0, d) - Antiderivative(p1 - q1, d) +
         Antiderivative(p0 - q1, d);
}

// One side direction of a loop: the sides along s at the two cross positions c - w/2 (run along
// +s) and c + w/2 (run along -s), over [m - l/2, m + l/2] in s.
struct SidePair {
  long double length, middle, width, across;
};

// The sum over the four pairs of parallel sides of two loops, directions as signs.
long double ParallelSides(const SidePair& p, const SidePair& q, long double dz) {
  long double sum = 0;
  for (int i : {-1, 1}) {
    for (int j : {-1, 1}) {
      const long double cp = p.across + i * p.width / 2;
      const long double cq = q.across + j * q.width / 2;
      const long double d = std::hypot(cp - cq, dz);
      // The side at -w/2 runs along +s, the one at +w/2 along -s.
      const int sign = i == j ? 1 : -1;
      sum += sign * ParallelFilaments(p.middle - p.length / 2, p.middle + p.length / 2,
                                      q.middle - q.length / 2, q.middle + q.length / 2, d);
    }
  }
  return sum;
}

}  // namespace

long double MutualInductance(const RectangleLoop& p, const RectangleLoop& q) {
  const long double dz = q.centre.z - p.centre.z;
  // Sides along X sit at y = y0 -+ b/2 (counterclockwise: +X at the lower one); sides along Y at
  // x = x0 +- a/2 (+Y at the right one): mirrored, so their cross coordinate is -x.
  const long double alongX =
      ParallelSides({p.a, p.centre.x, p.b, p.centre.y}, {q.a, q.centre.x, q.b, q.centre.y}, dz);
  const long double alongY =
      ParallelSides({p.b, p.centre.y, p.a, -p.centre.x}, {q.b, q.centre.y, q.a, -q.centre.x}, dz);
  return MuOver4Pi() * (alongX + alongY);
}

long double GmdOfRectangle(long double w, long double h) {
  const long double w2 = w * w, h2 = h * h;
  const long double logGmd = std::log(std::hypot(w, h)) - w2 / (12 * h2) * std::log1p(h2 / w2) -
                             h2 / (12 * w2) * std::log1p(w2 / h2) +
                             2 * w / (3 * h) * std::atan(h / w) +
                             2 * h / (3 * w) * std::atan(w / h) - 25.0L / 12;
  return std::exp(logGmd);
}

long double GmdOfRoundWire(long double radius) {
  return radius * std::exp(-0.25L);
}

long double SelfInductanceOfTurn(long double a, long double b, long double gmd) {
  const long double sideX = ParallelFilaments(0, a, 0, a, gmd);
  const long double sideY = ParallelFilaments(0, b, 0, b, gmd);
  const long double oppositeX = ParallelFilaments(0, a, 0, a, b);
  const long double oppositeY = ParallelFilaments(0, b, 0, b, a);
  return MuOver4Pi() * 2 * ((sideX + sideY) - (oppositeX + oppositeY));
}

long double InductanceMatrix::Series() const {
  long double sum = 0;
  for (const auto& row : henry)
    for (long double term : row)
      sum += term;
  return sum;
}

InductanceMatrix CoilInductances(const CoilSystem& s) {
  InductanceMatrix m;
  for (CoilIndex k : kCoils) {
    const long double thickness = (s.a2[k] - s.a1[k]) / 2;
    const long double gmd = GmdOfRectangle(thickness, s.H[k]);
    m.at(k, k) = s.N[k] * s.N[k] * SelfInductanceOfTurn(s.am[k], s.bm[k], gmd);
    for (CoilIndex l : kCoils) {
      if (l <= k)
        continue;
      const long double mutual =
          s.N[k] * s.N[l] *
          MutualInductance({.a = s.am[k], .b = s.bm[k], .centre = {0, 0, s.zCoil(k)}},
                           {.a = s.am[l], .b = s.bm[l], .centre = {0, 0, s.zCoil(l)}});
      m.at(k, l) = mutual;
      m.at(l, k) = mutual;
    }
  }
  return m;
}

DriveFigures DriveFiguresOf(const CoilSystem& s, const InductanceMatrix& m) {
  DriveFigures f;
  f.inductance = m.Series();
  f.timeConstant = f.inductance / s.R;
  f.energy = f.inductance * s.I * s.I / 2;
  return f;
}

}  // namespace tessavar::analysis
