// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "calc/vector3.h"

namespace tessavar::analysis {

// A 3 x 3 matrix by rows: m[i][j]; a rotation of a placed loop, a gradient dB_i / dx_j.
using Matrix3 = std::array<Vector3, 3>;

inline constexpr Matrix3 kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

bool IsIdentity(const Matrix3& m);

// m v, m^T v, a b, a^T b: the matrix algebra of the placed loops (the vectors' is calc/vector3.h).
Vector3 Times(const Matrix3& m, const Vector3& v);
Vector3 TransposedTimes(const Matrix3& m, const Vector3& v);
Matrix3 Product(const Matrix3& a, const Matrix3& b);
Matrix3 Transposed(const Matrix3& m);

}  // namespace tessavar::analysis
