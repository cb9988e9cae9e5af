// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "analysis/field/matrix3.h"

namespace tessavar::analysis::detail {

// The eigenvalues of a symmetric 3 x 3 matrix and their orthonormal eigenvectors.
struct SymmetricEigen {
  std::array<long double, 3> values{};
  std::array<Vector3, 3> vectors{};
};

// By cyclic Jacobi rotations, to the rounding of the 80-bit arithmetic.
SymmetricEigen EigenOfSymmetric(const Matrix3& m);

}  // namespace tessavar::analysis::detail
