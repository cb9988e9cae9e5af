// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

namespace tessavar::cli {

// A point in grid coordinates: column and row as real numbers.
struct GridPoint {
  double column, row;
};

struct ContourSegment {
  GridPoint from, to;
};

// The line where the sampled function crosses `level`, by marching squares: `values` holds
// rows x columns samples, row-major, and each grid cell the level cuts contributes one or two
// straight segments between the points on its edges found by linear interpolation. A saddle cell
// is split the way the mean of its four corners says.
std::vector<ContourSegment> ContourSegments(const std::vector<double>& values, int columns,
                                            int rows, double level);

}  // namespace tessavar::cli
