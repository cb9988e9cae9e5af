// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map/contour_lines.h"

#include <cstddef>

namespace tessavar::cli {
namespace {

// The corners of a cell counter-clockwise from its lower left, and its edges: edge e joins
// corner e and corner (e + 1) % 4 (bottom, right, top, left).
constexpr int kCornerColumn[4] = {0, 1, 1, 0};
constexpr int kCornerRow[4] = {0, 0, 1, 1};

}  // namespace

std::vector<ContourSegment> ContourSegments(const std::vector<double>& values, int columns,
                                            int rows, double level) {
  std::vector<ContourSegment> segments;
  const auto at = [&](int c, int r) { return values[static_cast<std::size_t>(r) * columns + c]; };
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      double v[4];
      bool above[4];
      for (int k = 0; k < 4; ++k) {
        v[k] = at(c + kCornerColumn[k], r + kCornerRow[k]);
        above[k] = v[k] >= level;
      }
      // Where the level crosses each edge whose ends lie on different sides of it.
      GridPoint cross[4];
      int crossed[4];
      int count = 0;
      for (int e = 0; e < 4; ++e) {
        const int a = e, b = (e + 1) % 4;
        if (above[a] == above[b])
          continue;
        const double t = (level - v[a]) / (v[b] - v[a]);
        cross[e] = {c + kCornerColumn[a] + t * (kCornerColumn[b] - kCornerColumn[a]),
                    r + kCornerRow[a] + t * (kCornerRow[b] - kCornerRow[a])};
        crossed[count++] = e;
      }
      if (count == 2) {
        segments.push_back({cross[crossed[0]], cross[crossed[1]]});
      } else if (count == 4) {
        // A saddle: the corners above the level are diagonal. If the centre is above too, the
        // high corners connect through it, so each segment cuts off a low corner.
        const bool centreAbove = (v[0] + v[1] + v[2] + v[3]) / 4 >= level;
        // Corner 0 joined to the centre: the odd corners are the ones cut off.
        const bool cutOddCorners = above[0] == centreAbove;
        if (cutOddCorners) {
          segments.push_back({cross[0], cross[1]});  // cuts off corner 1
          segments.push_back({cross[2], cross[3]});  // cuts off corner 3
        } else {
          segments.push_back({cross[3], cross[0]});  // cuts off corner 0
          segments.push_back({cross[1], cross[2]});  // cuts off corner 2
        }
      }
    }
  }
  return segments;
}

}  // namespace tessavar::cli
