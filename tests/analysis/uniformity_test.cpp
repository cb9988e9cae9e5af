// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/region/uniformity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "tests/analysis/loop_layouts.h"
#include "tests/analysis/reference_values.h"

namespace tessavar::analysis {
namespace {

using testing::kAsymmetricLoops;
using testing::kMerrittLoops;
using testing::kRectanglePairLoops;
using testing::LoopSystem;
using testing::OnAxis;

TEST(FieldSourceTest, ThinTurnFieldAtOffAxisPointsMatchesTheQuadrature) {
  const ThinTurnSource source(LoopSystem(kAsymmetricLoops));
  for (const auto& row : testing::kAsymmetricFields) {
    const Vector3 b = source.At(row[0], row[1], row[2]);
    const long double scale = std::hypot(row[3], row[4], row[5]);
    SCOPED_TRACE(::testing::Message()
                 << "at " << double(row[0]) << ", " << double(row[1]) << ", " << double(row[2]));
    EXPECT_NEAR(b.x, row[3], 1E-15L * scale);
    EXPECT_NEAR(b.y, row[4], 1E-15L * scale);
    EXPECT_NEAR(b.z, row[5], 1E-15L * scale);
  }
}

// A square pair at the spacing where d2Bz/dz2 vanishes: every second-order term of B - B0
// vanishes, so the deviation grows as the fourth power of the distance in every direction.
TEST(DeviationTest, SquareHelmholtzPairIsFlatToFourthOrder) {
  const long double h = testing::kHelmholtzSpacing / 2;
  const ThinTurnSource source(
      LoopSystem({OnAxis(1, 1, -h, 1), OnAxis(1, 1, 0, 0), OnAxis(1, 1, h, 1)}));
  const Vector3 centre = source.At(0, 0, 0);
  for (const auto& row : testing::kHelmholtzDeviations) {
    const long double t = row[0];
    const long double d = t / std::sqrt(3.0L);
    SCOPED_TRACE(::testing::Message() << "t = " << double(t));
    EXPECT_NEAR(Deviation(source, centre, 0, 0, t), row[1], 1E-9L * row[1]);
    EXPECT_NEAR(Deviation(source, centre, t, 0, 0), row[2], 1E-9L * row[2]);
    EXPECT_NEAR(Deviation(source, centre, d, d, d), row[3], 1E-9L * row[3]);
  }
  // Doubling the distance multiplies a fourth-order deviation by about 16 (a second-order one
  // by 4, a sixth-order one by 64).
  for (const auto& direction : {std::array<long double, 3>{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}) {
    const long double near =
        Deviation(source, centre, 0.01L * direction[0], 0.01L * direction[1], 0.01L * direction[2]);
    const long double far =
        Deviation(source, centre, 0.02L * direction[0], 0.02L * direction[1], 0.02L * direction[2]);
    EXPECT_NEAR(far / near, 16, 0.5);
  }
}

struct RegionCase {
  std::string name;
  std::array<RectangleLoop, 3> loops;
  const long double (*reference)[9];
  int rows;
};

void PrintTo(const RegionCase& c, std::ostream* os) {
  *os << c.name;
}

class UniformRegionTest : public ::testing::TestWithParam<RegionCase> {};

// The reference is a brute force over rays (first crossings along 4000 directions, refined),
// which needs neither harmonicity nor a surface maximum; its own error is below 1E-8 m.
TEST_P(UniformRegionTest, MatchesTheBruteForceOverRays) {
  const RegionCase& c = GetParam();
  const CoilSystem s = LoopSystem(c.loops);
  const ThinTurnSource source(s);
  const long double scale =
      std::max({s.am[LOW], s.bm[LOW], s.am[CENTER], s.bm[CENTER], s.am[HIGH], s.bm[HIGH]});
  for (int i = 0; i < c.rows; ++i) {
    const long double* ref = c.reference[i];
    SCOPED_TRACE(::testing::Message() << "tolerance " << double(ref[0]));
    const UniformRegion r = FindUniformRegion(source, ref[0], scale);
    EXPECT_LE(r.accuracy, 1E-5L * scale);
    const long double allowed = r.accuracy + 1E-8L;
    EXPECT_NEAR(r.ballRadius, ref[1], allowed);
    EXPECT_NEAR(r.cubeHalfSide, ref[2], allowed);
    for (int a = 0; a < kAxisCount; ++a)
      EXPECT_NEAR(r.axis[a], ref[3 + a], allowed) << "axis " << a;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UniformRegionTest,
    ::testing::Values(RegionCase{"merritt_squares", kMerrittLoops, testing::kMerrittRegions, 2},
                      RegionCase{"asymmetric_rectangles", kAsymmetricLoops,
                                 testing::kAsymmetricRegions, 2},
                      RegionCase{"rectangle_pair_worst_point_off_the_axes", kRectanglePairLoops,
                                 testing::kRectanglePairRegions, 2}),
    [](const auto& info) { return info.param.name; });

// The rectangle pair at 1E-3 tests what it is named for: by the brute force, the ball ends
// short of every axis distance by far more than the accuracy (the nearest, +-y, by 1.6E-5 m),
// so its worst point lies off the axes.
TEST(UniformRegionCaseTest, RectanglePairBallEndsOffTheAxes) {
  const long double* ref = testing::kRectanglePairRegions[0];
  ASSERT_EQ(ref[0], static_cast<long double>(1E-3));
  for (int a = 0; a < kAxisCount; ++a)
    EXPECT_LT(ref[1], ref[3 + a] - 50 * kUniformAccuracyFraction) << "axis " << a;
}

// A tolerance never exceeded within reach gives an infinite axis distance, not the edge of the
// search: far along the axis the field falls to nothing and the deviation tends to 1.
TEST(UniformRegionLimitTest, ToleranceNeverExceededGivesInfinity) {
  const ThinTurnSource source(LoopSystem(kMerrittLoops));
  const UniformRegion r = FindUniformRegion(source, 1E3L, 1);
  EXPECT_TRUE(std::isinf(r.axis[kPlusZ]));
  EXPECT_TRUE(std::isinf(r.axis[kMinusZ]));
}

}  // namespace
}  // namespace tessavar::analysis
