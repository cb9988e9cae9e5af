// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/detail/winding_filaments.h"

#include "analysis/field/detail/gauss_legendre.h"

namespace tessavar::analysis::detail {

std::vector<RectangleLoop> WindingFilaments(const WindingSection& w, int radial, int height) {
  const QuadratureRule across = GaussLegendre(radial);
  const QuadratureRule along = GaussLegendre(height);
  const long double halfHeight = w.height / 2;
  std::vector<RectangleLoop> filaments;
  filaments.reserve(static_cast<std::size_t>(radial) * static_cast<std::size_t>(height));
  for (int i = 0; i < radial; ++i) {
    // Depth u from the mean turn: each side of the loop moves out by u, so the loop grows by 2u.
    const long double uA = w.halfThicknessA * across.nodes[i];
    const long double uB = w.halfThicknessB * across.nodes[i];
    for (int j = 0; j < height; ++j) {
      // The weights of the two rules add up to 2 each.
      const long double share = across.weights[i] * along.weights[j] / 4;
      filaments.push_back({.a = w.a + 2 * uA,
                           .b = w.b + 2 * uB,
                           .turns = w.turns * share,
                           .centre = {0, 0, halfHeight * along.nodes[j]}});
    }
  }
  return filaments;
}

}  // namespace tessavar::analysis::detail
