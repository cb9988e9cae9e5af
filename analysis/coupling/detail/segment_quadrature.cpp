// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/coupling/detail/segment_quadrature.h"

#include "analysis/field/detail/gauss_legendre.h"

namespace tessavar::analysis::detail {

// Supplies the geometry and the rule for line integrals over rectangular loops: corners are
// turned, then shifted into the system frame, and one Gauss-Legendre rule is repeated over equal
// pieces of [0, 1].
std::array<Side, 4> SidesOf(const RectangleLoop& l) {
  const long double ah = l.a / 2, bh = l.b / 2;
  const Vector3 local[4] = {{-ah, -bh, 0}, {ah, -bh, 0}, {ah, bh, 0}, {-ah, bh, 0}};
  Vector3 corner[4];
  for (int k = 0; k < 4; ++k) {
    const Vector3 turned = Times(l.rotation, local[k]);
    corner[k] = l.centre + turned;
  }
  return {Side{corner[0], corner[1]}, Side{corner[1], corner[2]}, Side{corner[2], corner[3]},
          Side{corner[3], corner[0]}};
}

UnitRule CompositeRule(int pieces) {
  static const QuadratureRule rule = GaussLegendre(16);
  UnitRule out;
  const long double h = 1.0L / pieces;
  for (int p = 0; p < pieces; ++p) {
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
      // Maps a node x from [-1, 1] into piece p: with 2 pieces, x = 0 in piece 1 would give t =
      // 0.75.
      out.t.push_back(h * (p + (rule.nodes[i] + 1) / 2));
      out.weight.push_back(h * rule.weights[i] / 2);
    }
  }
  return out;
}

}  // namespace tessavar::analysis::detail
