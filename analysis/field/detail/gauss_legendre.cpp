// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/detail/gauss_legendre.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace tessavar::analysis {

QuadratureRule GaussLegendre(int n) {
  if (n < 1)
    throw std::invalid_argument("a Gauss-Legendre rule needs at least one node");
  QuadratureRule rule;
  rule.nodes.resize(n);
  rule.weights.resize(n);
  for (int i = 0; i < (n + 1) / 2; ++i) {
    // Newton's method on P_n from Tricomi's estimate of the i-th root; P_n and P_n' by the
    // three-term recurrence.
    long double t = std::cos(std::numbers::pi_v<long double> * (i + 0.75L) / (n + 0.5L));
    long double derivative = 1;
    for (int iteration = 0; iteration < 100; ++iteration) {
      long double p0 = 1, p1 = t;
      for (int k = 2; k <= n; ++k) {
        const long double p2 = ((2 * k - 1) * t * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivative = n * (t * p1 - p0) / (t * t - 1);
      const long double step = p1 / derivative;
      t -= step;
      if (std::fabs(step) <= 4 * std::numeric_limits<long double>::epsilon())
        break;
    }
    const long double weight = 2 / ((1 - t * t) * derivative * derivative);
    rule.nodes[n - 1 - i] = t;
    rule.nodes[i] = -t;
    rule.weights[i] = rule.weights[n - 1 - i] = weight;
  }
  if (n % 2 == 1)
    rule.nodes[n / 2] = 0;
  return rule;
}

}  // namespace tessavar::analysis
