// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/coupling/placed_inductance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/coupling/detail/segment_quadrature.h"

namespace tessavar::analysis {

namespace {

using detail::Side;

// int ds' / |r - r'| over the side, in closed form.
long double InverseDistanceIntegral(const Vector3& r, const Side& side, long double length) {
  // Only the distances to the two ends and the length enter: with r1 = r2 = length = 1 m the
  // result is ln 3. For r on the side itself r1 + r2 equals the length and the denominator
  // vanishes.
  const long double r1 = Norm(side.start - r);
  const long double r2 = Norm(side.end - r);
  return std::log((r1 + r2 + length) / (r1 + r2 - length));
}

}  // namespace

long double NeumannMutualInductance(const RectangleLoop& p, const RectangleLoop& q) {
  const auto ps = detail::SidesOf(p);
  const auto qs = detail::SidesOf(q);
  long double sum = 0;
  for (const Side& sp : ps) {
    const Vector3 dp = sp.end - sp.start;
    for (const Side& sq : qs) {
      const Vector3 dq = sq.end - sq.start;
      const long double lq = Norm(dq);
      const long double alignment = Dot(dp, dq);  // lp lq cos(angle)
      // Perpendicular sides would add zero, so their quadrature is saved. The test is exact: a
      // product left tiny by rounding is integrated like any other.
      if (alignment == 0)
        continue;
      auto integral = [&](const detail::UnitRule& rule) {
        long double s = 0;
        for (std::size_t i = 0; i < rule.t.size(); ++i) {
          const Vector3 r = sp.start + rule.t[i] * dp;
          s += rule.weight[i] * InverseDistanceIntegral(r, sq, lq);
        }
        return s;
      };
      long double change = 0;
      const long double term = detail::Converged<long double>(
          integral,
          [](long double a, long double b) {
            // The change is relative to this side pair's own term. The floor under the divisor
            // makes two zero estimates compare as 0 instead of 0 / 0.
            return std::fabs(a - b) /
                   std::max(std::fabs(b), std::numeric_limits<long double>::min());
          },
          1E-13L, change);
      // The outer parameter runs over [0, 1]: ds = lp dt, and t_p . t_q = alignment / (lp lq).
      sum += alignment / lq * term;
    }
  }
  return kMu0 / kFourPi * sum;
}

long double PlacedMutualInductance(const RectangleLoop& p, const RectangleLoop& q) {
  if (!p.turned && !q.turned) {
    return MutualInductance({.a = p.a, .b = p.b, .centre = p.centre},
                            {.a = q.a, .b = q.b, .centre = q.centre});
  }
  return NeumannMutualInductance(p, q);
}

InductanceMatrix PlacedCoilInductances(const CoilSystem& s, const CoilsAsBuilt& built) {
  // The nominal matrix supplies the diagonal, which placement leaves alone; its mutual terms are
  // all overwritten below.
  InductanceMatrix m = CoilInductances(s);
  PerCoil<RectangleLoop> loops;
  for (CoilIndex k : kCoils)
    loops[k] = CoilLoops(s, k, built[k], FieldModel{}).front();
  // Each pair is computed once and written to both halves, which keeps the matrix symmetric.
  // Series() adds every entry and so counts each mutual twice, as a series connection needs.
  constexpr std::pair<CoilIndex, CoilIndex> kPairs[] = {{LOW, CENTER}, {LOW, HIGH}, {CENTER, HIGH}};
  for (const auto& [k, l] : kPairs) {
    const long double mutual = s.N[k] * s.N[l] * PlacedMutualInductance(loops[k], loops[l]);
    m.at(k, l) = mutual;
    m.at(l, k) = mutual;
  }
  return m;
}

}  // namespace tessavar::analysis
