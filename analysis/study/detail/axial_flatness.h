// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "analysis/field/rectangle_loop.h"
#include "analysis/study/detail/taylor_jet.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// The highest axial derivative the flatness conditions use.
inline constexpr int kFlatOrder = 4;
using AxialJet = TaylorJet<kFlatOrder>;

// Bz (T) on the Z axis near z = 0 as a Taylor series in z, c[k] = (d^k Bz / dz^k)(0) / k!, of
// loops centred on the axis (x = y = 0) carrying `current` (A) per turn. A loop's on-axis field
// is closed form, mu0 w / pi * p q / sqrt(p^2 + q^2 + h^2) * (1 / (p^2 + h^2) + 1 / (q^2 + h^2))
// with w = turns * current, half-sides p, q and axial distance h.
AxialJet AxialField(std::span<const RectangleLoop> loops, long double current);

// The same series to any order N (the layouts of equal coils null derivatives up to the
// eighth, and their solver differentiates those once more).
template <int N>
TaylorJet<N> AxialFieldSeries(std::span<const RectangleLoop> loops, long double current) {
  TaylorJet<N> total;
  for (const RectangleLoop& loop : loops) {
    const long double p = loop.a / 2, q = loop.b / 2;
    const TaylorJet<N> h = TaylorJet<N>::Variable(-loop.centre.z);
    const TaylorJet<N> h2 = h * h;
    const TaylorJet<N> p2h2 = h2 + p * p, q2h2 = h2 + q * q;
    const TaylorJet<N> one = TaylorJet<N>::Constant(1);
    const TaylorJet<N> shape = (one / p2h2 + one / q2h2) / Sqrt(h2 + (p * p + q * q));
    total = total + shape * (kMu0 / kPi * (loop.turns * current) * p * q);
  }
  return total;
}

// The mean turns of a computed design (ComputeWinding) as loops of N turns each.
std::vector<RectangleLoop> MeanTurnLoops(const CoilSystem& s);

// The dimensionless flatness residual of order k: c[k] L^k / c[0], with L a length scale of the
// system (the largest mean side). A field flat to order k has residuals 0 up to k.
long double FlatnessResidual(const AxialJet& field, int order, long double lengthScale);

// The orders a flat system makes vanish, lowest first: for a system symmetric about z = 0 the odd
// derivatives vanish already, so 2 and 4; otherwise 1, 2, 3, 4. `unknowns` of them are used.
std::vector<int> FlatOrders(bool symmetric, int unknowns);

// The loops of a candidate of the parameters x at 1 A per turn (so that their turns are its
// ampere-turns), or nothing when x is outside the valid space.
using LoopModel = std::function<std::vector<RectangleLoop>(std::span<const double> x)>;

struct FlatSolution {
  std::vector<double> x;               // what it converged to
  std::vector<long double> residuals;  // FlatnessResidual of each order at x
  bool converged = false;              // every residual below kFlatResidualGoal
  int evaluations = 0;
  std::string stopReason;  // NLopt's reason for stopping
};

// Below this the residuals are the rounding noise of the 80-bit field, far under anything a
// winding can realise.
inline constexpr long double kFlatResidualGoal = 1E-10L;

// Solves residual(order) = 0 for each of `orders` (as many as there are parameters) within the
// box [lower, upper], from `start`: NLopt's BOBYQA minimises the sum of squared residuals, whose
// zero is the root. Invalid candidates (model returns no loops) count as infinitely far from it.
FlatSolution SolveFlat(const LoopModel& model, std::vector<double> start,
                       const std::vector<double>& lower, const std::vector<double>& upper,
                       std::span<const int> orders, long double lengthScale);

}  // namespace tessavar::analysis
