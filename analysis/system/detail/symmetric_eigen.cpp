// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/detail/symmetric_eigen.h"

#include <cmath>

namespace tessavar::analysis::detail {

// Diagonalises a symmetric 3 x 3 matrix by plane rotations, applied to both sides of a working
// copy and accumulated in v. Each rotation clears one off-diagonal pair but can refill the others,
// hence the repeated sweeps until what remains is negligible against the diagonal. The eigenvalues
// keep the order of the final diagonal and are not sorted.
SymmetricEigen EigenOfSymmetric(const Matrix3& m) {
  Matrix3 a = m;
  Matrix3 v = kIdentity;  // columns: the eigenvectors
  for (int sweep = 0; sweep < 64; ++sweep) {
    const long double off = std::fabs(a[0][1]) + std::fabs(a[0][2]) + std::fabs(a[1][2]);
    const long double diagonal = std::fabs(a[0][0]) + std::fabs(a[1][1]) + std::fabs(a[2][2]);
    if (off == 0 || off <= 1E-30L * diagonal)
      break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        // An entry already zero needs no rotation, and theta would divide by it.
        if (a[p][q] == 0)
          continue;
        // The rotation in the (p, q) plane that zeroes a[p][q].
        const long double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        // The smaller root of t^2 + 2 theta t - 1 = 0, which keeps the turn to at most 45 degrees.
        // Equal diagonal entries give theta = 0 and t = 1, exactly 45 degrees.
        const long double t =
            (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        const long double c = 1 / std::sqrt(t * t + 1);
        const long double s = t * c;
        for (int k = 0; k < 3; ++k) {
          const long double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {
          const long double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          const long double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  SymmetricEigen e;
  for (int i = 0; i < 3; ++i) {
    e.values[i] = a[i][i];
    e.vectors[i] = {v[0][i], v[1][i], v[2][i]};
  }
  return e;
}

}  // namespace tessavar::analysis::detail
