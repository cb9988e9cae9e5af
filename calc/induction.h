// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace tessavar {

// The three components of a magnetic induction, in T, in either number type of the formulas.
template <class Real>
struct InductionOf {
  Real x = 0;
  Real y = 0;
  Real z = 0;
};
using Induction = InductionOf<long double>;

}  // namespace tessavar
