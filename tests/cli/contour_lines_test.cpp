// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map/contour_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessavar::cli {
namespace {

// A plane f = column + 2 row is cut along the straight line column + 2 row = level, which
// linear interpolation on the edges finds exactly.
TEST(ContourSegments, LieOnTheLevelLineOfAPlane) {
  constexpr int kColumns = 7, kRows = 5;
  std::vector<double> values;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c)
      values.push_back(c + 2.0 * r);
  }
  const double level = 5.3;
  const auto segments = ContourSegments(values, kColumns, kRows, level);
  ASSERT_FALSE(segments.empty());
  double length = 0;
  for (const ContourSegment& s : segments) {
    EXPECT_NEAR(s.from.column + 2 * s.from.row, level, 1e-12);
    EXPECT_NEAR(s.to.column + 2 * s.to.row, level, 1e-12);
    length += std::hypot(s.to.column - s.from.column, s.to.row - s.from.row);
  }
  // The line runs from (5.3, 0) to (0, 2.65), all inside the grid.
  EXPECT_NEAR(length, std::hypot(5.3, 2.65), 1e-12);
}

TEST(ContourSegments, NoneWhereTheLevelIsNotReached) {
  const std::vector<double> values = {1, 2, 3, 4};
  EXPECT_TRUE(ContourSegments(values, 2, 2, 4.5).empty());
  EXPECT_TRUE(ContourSegments(values, 2, 2, 0.5).empty());
}

// A saddle cell: high at its lower left and upper right corners. The mean of the corners decides
// which pair of corners the line cuts off.
struct SaddleRow {
  const char* name;
  double level;
  std::vector<ContourSegment> expected;
};

bool Same(const ContourSegment& a, const ContourSegment& b) {
  const auto near = [](GridPoint p, GridPoint q) {
    return std::fabs(p.column - q.column) < 1e-12 && std::fabs(p.row - q.row) < 1e-12;
  };
  return (near(a.from, b.from) && near(a.to, b.to)) || (near(a.from, b.to) && near(a.to, b.from));
}

TEST(ContourSegments, SplitASaddleByTheMeanOfItsCorners) {
  const std::vector<double> values = {1, 0, 0, 1};  // (0,0) = 1, (1,0) = 0, (0,1) = 0, (1,1) = 1
  const SaddleRow rows[] = {
      // Mean 0.5 above 0.4: the high corners join through the centre, the low ones are cut off.
      {"CentreAbove", 0.4, {{{0.6, 0}, {1, 0.4}}, {{0.4, 1}, {0, 0.6}}}},
      // Mean 0.5 below 0.6: the low corners join, the high ones are cut off.
      {"CentreBelow", 0.6, {{{0, 0.4}, {0.4, 0}}, {{1, 0.6}, {0.6, 1}}}},
  };
  for (const SaddleRow& row : rows) {
    SCOPED_TRACE(row.name);
    const auto segments = ContourSegments(values, 2, 2, row.level);
    ASSERT_EQ(segments.size(), 2u);
    for (const ContourSegment& expected : row.expected) {
      EXPECT_TRUE(std::any_of(segments.begin(), segments.end(),
                              [&](const ContourSegment& s) { return Same(s, expected); }))
          << "(" << expected.from.column << ", " << expected.from.row << ") - ("
          << expected.to.column << ", " << expected.to.row << ")";
    }
  }
}

}  // namespace
}  // namespace tessavar::cli
