// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/table/sample_points.h"

#include <cmath>

namespace tessavar::analysis {

namespace {

// The i-th of n points from a to b; std::lerp is exact at both ends and monotone between them.
long double Along(long double a, long double b, std::int64_t i, std::int64_t n) {
  // Also keeps the division below from a zero divisor when an axis has one point.
  if (n <= 1)
    return a;
  // With n = 5, i = 1 gives 0.25 and i = 4 gives exactly 1, so the last point is b itself.
  const long double t = static_cast<long double>(i) / static_cast<long double>(n - 1);
  return std::lerp(a, b, t);
}

}  // namespace

SamplePoints SamplePoints::Line(const Vector3& from, const Vector3& to, std::int64_t count) {
  SamplePoints p;
  p.line_ = true;
  p.from_ = from;
  p.to_ = to;
  p.count_ = count;
  return p;
}

// The product is not checked here; GridPointCount is the form that tests counts against the limit.
SamplePoints SamplePoints::Grid(const GridAxis& x, const GridAxis& y, const GridAxis& z) {
  SamplePoints p;
  p.axes_ = {x, y, z};
  p.count_ = x.count * y.count * z.count;
  return p;
}

Vector3 SamplePoints::At(std::int64_t index) const {
  if (line_) {
    return {Along(from_.x, to_.x, index, count_), Along(from_.y, to_.y, index, count_),
            Along(from_.z, to_.z, index, count_)};
  }
  // Undoes index = (ix * ny + iy) * nz + iz. With counts 2, 3, 4, index 17 gives iz = 1, iy = 4 %
  // 3 = 1 and ix = 4 / 3 = 1.
  const std::int64_t nz = axes_[2].count;
  const std::int64_t ny = axes_[1].count;
  const std::int64_t iz = index % nz;
  const std::int64_t iy = index / nz % ny;
  const std::int64_t ix = index / nz / ny;
  return {Along(axes_[0].from, axes_[0].to, ix, axes_[0].count),
          Along(axes_[1].from, axes_[1].to, iy, ny), Along(axes_[2].from, axes_[2].to, iz, nz)};
}

std::int64_t GridPointCount(std::int64_t nx, std::int64_t ny, std::int64_t nz) {
  if (nx < 1 || ny < 1 || nz < 1)
    return -1;
  // Dividing the limit avoids overflow, and the order matters: nx * ny is formed only once known
  // to be within it. For 1000, 1000, 101 the last test is 101 > 100, so the result is -1.
  if (nx > kMaxSamplePoints || ny > kMaxSamplePoints / nx || nz > kMaxSamplePoints / (nx * ny))
    return -1;
  return nx * ny * nz;
}

}  // namespace tessavar::analysis
