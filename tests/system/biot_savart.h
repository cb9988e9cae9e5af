// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The field of rectangular turns by Biot-Savart summed over their straight sides, written out
// for the tests independently of the engine's closed form, its exact quarter turns and its
// degree reductions: the reference of the system's field and of the calibrations' campaigns.
#include <cmath>
#include <numbers>

#include "analysis/field/matrix3.h"
#include "analysis/system/system.h"
#include "calc/coil_system.h"
#include "calc/vector3.h"

namespace tessavar::testing {

using analysis::CoilPose;
using analysis::MagneticConstant;
using analysis::Matrix3;
using analysis::System;

// mu0 / 4 pi I times the field of a straight side from p1 to p2 at p, in closed form:
// (r1 x r2) (|r1| + |r2|) / (|r1| |r2| (|r1| |r2| + r1 . r2)), r = p - end.
inline Vector3 SideField(const Vector3& p1, const Vector3& p2, const Vector3& p, long double k) {
  const Vector3 r1 = p - p1, r2 = p - p2;
  const long double n1 = Norm(r1), n2 = Norm(r2);
  const Vector3 c = {r1[1] * r2[2] - r1[2] * r2[1], r1[2] * r2[0] - r1[0] * r2[2],
                     r1[0] * r2[1] - r1[1] * r2[0]};
  return (k * (n1 + n2) / (n1 * n2 * (n1 * n2 + Dot(r1, r2)))) * c;
}

inline Matrix3 MatrixProduct(const Matrix3& a, const Matrix3& b) {
  Matrix3 m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        m[i][j] += a[i][k] * b[k][j];
  return m;
}

inline Vector3 MatrixTimes(const Matrix3& m, const Vector3& v) {
  return {Dot(m[0], v), Dot(m[1], v), Dot(m[2], v)};
}

// Rz(z) Ry(y) Rx(x), angles in degrees about the fixed axes, first X: the rotation of a
// placement and of a pose by rotation, from the angles in radians by std::sin and std::cos.
inline Matrix3 AxesRotation(const Vector3& degrees) {
  const long double d = std::numbers::pi_v<long double> / 180;
  const long double x = degrees[0] * d, y = degrees[1] * d, z = degrees[2] * d;
  const Matrix3 rx = {{{1, 0, 0}, {0, std::cos(x), -std::sin(x)}, {0, std::sin(x), std::cos(x)}}};
  const Matrix3 ry = {{{std::cos(y), 0, std::sin(y)}, {0, 1, 0}, {-std::sin(y), 0, std::cos(y)}}};
  const Matrix3 rz = {{{std::cos(z), -std::sin(z), 0}, {std::sin(z), std::cos(z), 0}, {0, 0, 1}}};
  return MatrixProduct(rz, MatrixProduct(ry, rx));
}

// The rotation of a pose: the coil's own X, Y, Z go to the columns.
inline Matrix3 PoseRotation(const CoilPose& pose) {
  if (pose.byAxis) {
    if (pose.axis == 'x')
      return {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
    if (pose.axis == 'y')
      return {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  }
  return AxesRotation(pose.rotation);
}

// mu0 / 4 pi of a system's constant, H/m.
inline long double Mu0Over4Pi(MagneticConstant mu0) {
  return mu0 == MagneticConstant::kWindow
             ? kMu0 / kFourPi
             : 1.25663706212E-6L / (4 * std::numbers::pi_v<long double>);
}

// A turn a x b (a along its own X) about `centre`, its own frame turned by `rotation`, carrying
// `ampereTurns` counterclockwise about its own +Z; `mu0Over4Pi` in H/m.
inline Vector3 RectangleBiotSavart(long double a, long double b, const Vector3& centre,
                                   const Matrix3& rotation, long double ampereTurns,
                                   long double mu0Over4Pi, const Vector3& p) {
  const long double ha = a / 2, hb = b / 2;
  const Vector3 own[4] = {{ha, -hb, 0}, {ha, hb, 0}, {-ha, hb, 0}, {-ha, -hb, 0}};
  Vector3 corner[4];
  for (int i = 0; i < 4; ++i)
    corner[i] = centre + MatrixTimes(rotation, own[i]);
  Vector3 sum{};
  for (int i = 0; i < 4; ++i)
    sum = sum + SideField(corner[i], corner[(i + 1) % 4], p, mu0Over4Pi * ampereTurns);
  return sum;
}

// Biot-Savart over the four sides of every coil's mean turn at its circuit's current.
inline Vector3 BiotSavart(const System& system, const Vector3& p) {
  const long double k = Mu0Over4Pi(system.mu0);
  Vector3 sum{};
  for (std::size_t c = 0; c < system.coils.size(); ++c) {
    const analysis::SystemCoil& coil = system.coils[c];
    sum = sum + RectangleBiotSavart(coil.a, coil.b, coil.centre, PoseRotation(coil.pose),
                                    coil.turns * system.CurrentOf(c), k, p);
  }
  return sum;
}

}  // namespace tessavar::testing
