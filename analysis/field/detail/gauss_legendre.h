// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

namespace tessavar::analysis {

// The n-point Gauss-Legendre rule on [-1, 1]: exact for polynomials of degree 2n - 1, so it
// converges geometrically on a function analytic around the interval. Nodes ascending; the
// weights add up to 2.
struct QuadratureRule {
  std::vector<long double> nodes;
  std::vector<long double> weights;
};
QuadratureRule GaussLegendre(int n);

}  // namespace tessavar::analysis
