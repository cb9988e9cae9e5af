// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

#include "calc/vector3.h"

namespace tessavar::analysis {

// The largest number of points a line or a grid may hold: 1E8 rows of CSV are some 20 GB.
inline constexpr std::int64_t kMaxSamplePoints = 100'000'000;

// `count` points from `from` to `to`, both ends included; one point stands at `from`.
struct GridAxis {
  long double from = 0;
  long double to = 0;
  std::int64_t count = 1;
};

// The points of a line (both ends included) or of a grid, in a fixed order: along the line, or
// with x varying slowest and z fastest. Both ends of every range are met exactly.
class SamplePoints {
 public:
  static SamplePoints Line(const Vector3& from, const Vector3& to, std::int64_t count);
  static SamplePoints Grid(const GridAxis& x, const GridAxis& y, const GridAxis& z);

  std::int64_t Count() const { return count_; }
  Vector3 At(std::int64_t index) const;

 private:
  bool line_ = false;
  Vector3 from_, to_;             // of a line
  std::array<GridAxis, 3> axes_;  // of a grid
  std::int64_t count_ = 0;
};

// The number of points of a grid of these axis counts, or -1 when it exceeds kMaxSamplePoints
// (or a count is below 1); computed without overflow, before anything is allocated.
std::int64_t GridPointCount(std::int64_t nx, std::int64_t ny, std::int64_t nz);

}  // namespace tessavar::analysis
