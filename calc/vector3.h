// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace tessavar {

// Three components along the system's fixed axes X, Y, Z, in either number type of the
// formulas: a point (m), an induction (T), a force (N), a torque (N m), a row of a gradient.
// The index reads the components in that order, for the matrix algebra of the placed loops.
template <class Real>
struct Vector3Of {
  Real x = 0;
  Real y = 0;
  Real z = 0;

  constexpr Real& operator[](std::size_t i) { return i == 0 ? x : i == 1 ? y : z; }
  constexpr const Real& operator[](std::size_t i) const { return i == 0 ? x : i == 1 ? y : z; }
  // Equal component by component (so -0 equals 0, and a NaN equals nothing).
  bool operator==(const Vector3Of&) const = default;
};
using Vector3 = Vector3Of<long double>;

// The components in their order, for a loop over them.
template <class Real>
constexpr std::array<Real, 3> Components(const Vector3Of<Real>& v) {
  return {v.x, v.y, v.z};
}

// The algebra, each component in the order written, so that every sum is the same rounding
// wherever it is taken.
template <class Real>
constexpr Vector3Of<Real> operator+(const Vector3Of<Real>& a, const Vector3Of<Real>& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
template <class Real>
constexpr Vector3Of<Real> operator-(const Vector3Of<Real>& a, const Vector3Of<Real>& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
template <class Real>
constexpr Vector3Of<Real> operator*(const Real& k, const Vector3Of<Real>& v) {
  return {k * v.x, k * v.y, k * v.z};
}
template <class Real>
constexpr Real Dot(const Vector3Of<Real>& a, const Vector3Of<Real>& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
template <class Real>
constexpr Vector3Of<Real> Cross(const Vector3Of<Real>& a, const Vector3Of<Real>& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline long double Norm(const Vector3& a) {
  return std::sqrt(Dot(a, a));
}

}  // namespace tessavar
