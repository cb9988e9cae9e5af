// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cmath>
#include <functional>

#include "integrated_field.h"

namespace tessavar::testing {

// Two field points on either side of a zero-rule threshold, each within a relative 1E-6 of it:
// the measured quantity is at most the limit at `at` and above it at `above`. The points are
// found on the numerically integrated field of the model's inputs, not on the code's own field;
// the integration agrees with the closed form to about 1E-12, far inside the margin, and the
// rule at the exact limit is tested on the rule itself.
struct ThresholdPoints {
  long double at;
  long double above;
};

// Bisects x in [lo, hi] for the point where a quantity that grows with x reaches `target`.
inline long double Bisect(const std::function<long double(long double)>& measure,
                          long double target, long double lo, long double hi) {
  for (int i = 0; i < 100; ++i) {
    const long double mid = (lo + hi) / 2;
    (measure(mid) <= target ? lo : hi) = mid;
  }
  return lo;
}

inline constexpr long double kThresholdMargin = 1E-6L;

inline ThresholdPoints AroundThreshold(const std::function<long double(long double)>& measure,
                                       long double limit, long double lo, long double hi) {
  return {Bisect(measure, limit * (1 - kThresholdMargin), lo, hi),
          Bisect(measure, limit * (1 + kThresholdMargin), lo, hi)};
}

// Points on the line (x, 0, z) of a voltage-fed model's inputs where |Bx| / |B| crosses 1E-6: the
// component grows from 0 on the axis.
inline ThresholdPoints ComponentRatioThreshold(const CoilSystem& inputs, long double z) {
  const IntegratedField field(inputs);
  return AroundThreshold(
      [&](long double x) {
        const Vector3 b = field.At(x, 0, z);
        return std::fabs(b.x) / std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
      },
      1E-6L, 0, 1E-3L);
}

// Points on the same line where the angle to the Z axis crosses 1E-4 degrees (of the system's
// pi, 3.1415926; the field there points upwards).
inline ThresholdPoints AngleThreshold(const CoilSystem& inputs, long double z) {
  const IntegratedField field(inputs);
  return AroundThreshold(
      [&](long double x) {
        const Vector3 b = field.At(x, 0, z);
        return std::atan(std::sqrt(b.x * b.x + b.y * b.y) / b.z) * 180 / 3.1415926L;
      },
      1E-4L, 0, 0.1L);
}

}  // namespace tessavar::testing
