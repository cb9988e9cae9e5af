#pragma once

#include <cmath>
#include <functional>

#include "field.h"

namespace tessavar::testing {

// The two neighbouring field points around a threshold: `measure` is at most `limit` at `at`
// and above it at `above`.
struct ThresholdPoints {
  long double at;
  long double above;
};

// Bisects x in [lo, hi] for the last point where a quantity that grows with x is still at most
// `limit`.
inline ThresholdPoints Bisect(const std::function<long double(long double)>& measure,
                              long double limit, long double lo, long double hi) {
  for (int i = 0; i < 200; ++i) {
    const long double mid = (lo + hi) / 2;
    (measure(mid) <= limit ? lo : hi) = mid;
  }
  return {lo, hi};
}

// Points on the line (x, 0, z) of a computed model where |Bx| / |B| crosses 1E-6: the component
// grows from 0 on the axis.
inline ThresholdPoints ComponentRatioThreshold(const CoilSystem& s, long double z) {
  return Bisect(
      [&](long double x) {
        const Induction b = SystemInduction(s, x, 0, z, s.I);
        return std::fabs(b.x) / InductionModulus(b);
      },
      1E-6L, 0, 1E-3L);
}

// Points on the same line where the angle to the Z axis crosses 1E-4 degrees.
inline ThresholdPoints AngleThreshold(const CoilSystem& s, long double z) {
  return Bisect([&](long double x) { return FiSystem(s, x, 0, z); }, 1E-4L, 0, 0.1L);
}

}  // namespace tessavar::testing
