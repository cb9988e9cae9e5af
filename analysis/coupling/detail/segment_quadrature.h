// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <functional>

#include "analysis/field/placed_source.h"

namespace tessavar::analysis::detail {

// The four sides of a placed loop in the system frame, each from its start to its end in the
// sense of the current (counterclockwise seen from the loop's own +Z).
struct Side {
  Vector3 start, end;
};
std::array<Side, 4> SidesOf(const RectangleLoop& loop);

// The composite Gauss-Legendre rule the segment integrals use: 16 nodes on each of `pieces`
// equal parts of [0, 1], nodes and weights for the parameter t of a side.
struct UnitRule {
  std::vector<long double> t, weight;
};
UnitRule CompositeRule(int pieces);

// Integrates on rules of 1, 2, 4, ... pieces until two in a row differ by at most
// `relative` of the scale the integrand reports, or 1024 pieces; returns the last value and sets
// `change` to the last difference relative to that scale.
template <class Value>
Value Converged(const std::function<Value(const UnitRule&)>& integral,
                const std::function<long double(const Value&, const Value&)>& difference,
                long double relative, long double& change) {
  Value previous = integral(CompositeRule(1));
  for (int pieces = 2;; pieces *= 2) {
    Value next = integral(CompositeRule(pieces));
    change = difference(previous, next);
    if (change <= relative || pieces >= 1024)
      return next;
    previous = next;
  }
}

}  // namespace tessavar::analysis::detail
