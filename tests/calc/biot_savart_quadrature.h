// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/field.h"

namespace tessavar::testing {

// An independent evaluation of the Biot-Savart law for a rectangular loop: Gauss-Legendre
// quadrature of dl x r / |r|^3 along the four sides, with the current counterclockwise seen from
// +Z and mu0 / (4 pi) = 1E-7. Each side is split at the foot of the perpendicular from the point
// and cut into panels that grow geometrically away from it, so the quadrature stays accurate for
// loops of any aspect ratio and points at any distance.
class BiotSavartQuadrature {
 public:
  BiotSavartQuadrature() {
    // 16-point Gauss-Legendre nodes by Newton's method on P16.
    constexpr int n = 16;
    for (int i = 1; i <= n; ++i) {
      long double t = std::cos(std::acos(-1.0L) * (i - 0.25L) / (n + 0.5L));
      long double dp = 0;
      for (int iter = 0; iter < 100; ++iter) {
        long double p0 = 1, p1 = t;
        for (int k = 2; k <= n; ++k) {
          const long double p2 = ((2 * k - 1) * t * p1 - (k - 1) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        dp = n * (t * p1 - p0) / (t * t - 1);
        const long double step = p1 / dp;
        t -= step;
        if (std::fabs(step) < 1E-20L)
          break;
      }
      nodes_.push_back(t);
      weights_.push_back(2 / ((1 - t * t) * dp * dp));
    }
  }

  // Field in T of a loop am x bm carrying NI ampere-turns, at (x, y, z) from its centre.
  Vector3 At(long double am, long double bm, long double NI, long double x, long double y,
             long double z) const {
    const long double ah = am / 2, bh = bm / 2;
    const long double corners[5][2] = {{-ah, -bh}, {ah, -bh}, {ah, bh}, {-ah, bh}, {-ah, -bh}};
    Vector3 b;
    for (int side = 0; side < 4; ++side) {
      Side(corners[side][0], corners[side][1], corners[side + 1][0], corners[side + 1][1], x, y, z,
           b);
    }
    b.x *= 1E-7L * NI;
    b.y *= 1E-7L * NI;
    b.z *= 1E-7L * NI;
    return b;
  }

 private:
  void Side(long double x0, long double y0, long double x1, long double y1, long double x,
            long double y, long double z, Vector3& b) const {
    const long double length = std::hypot(x1 - x0, y1 - y0);
    const long double ux = (x1 - x0) / length, uy = (y1 - y0) / length;
    const long double foot = (x - x0) * ux + (y - y0) * uy;
    const long double px = x - (x0 + foot * ux), py = y - (y0 + foot * uy);
    const long double rho = std::sqrt(px * px + py * py + z * z);
    const long double split = std::clamp(foot, 0.0L, length);
    Piece(split, 0, foot, rho, x0, y0, ux, uy, x, y, z, b);
    Piece(split, length, foot, rho, x0, y0, ux, uy, x, y, z, b);
  }

  // Adds the integral over the part of the side between `from` and `to`, in the direction of
  // the current, with panels growing away from the foot.
  void Piece(long double from, long double to, long double foot, long double rho, long double x0,
             long double y0, long double ux, long double uy, long double x, long double y,
             long double z, Vector3& b) const {
    const long double direction = to > from ? 1 : -1;
    long double s = from;
    while ((to - s) * direction > 0) {
      const long double distance = std::fabs(s - foot);
      const long double step = std::max(distance, rho / 4);
      const long double next = direction > 0 ? std::min(s + step, to) : std::max(s - step, to);
      const long double half = (next - s) / 2, mid = (next + s) / 2;
      for (size_t i = 0; i < nodes_.size(); ++i) {
        const long double t = mid + half * nodes_[i];
        const long double w = weights_[i] * std::fabs(half);
        const long double rx = x - (x0 + t * ux), ry = y - (y0 + t * uy), rz = z;
        const long double r2 = rx * rx + ry * ry + rz * rz;
        const long double r3 = r2 * std::sqrt(r2);
        // dl = (ux, uy, 0) dt; dl x r = (uy rz, -ux rz, ux ry - uy rx)
        b.x += w * uy * rz / r3;
        b.y += w * -ux * rz / r3;
        b.z += w * (ux * ry - uy * rx) / r3;
      }
      s = next;
    }
  }

  std::vector<long double> nodes_, weights_;
};

}  // namespace tessavar::testing
