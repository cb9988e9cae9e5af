// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The tolerance study: the same seed gives the same numbers on any number of cores, zero bounds
// give the nominal figures, percentiles are ordered, and a one-at-a-time entry is the uniform
// region of that one displaced design.
#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <cmath>

#include "analysis/region/uniformity.h"
#include "analysis/study/tolerance_study.h"
#include "default_design.h"

namespace tessavar::analysis {
namespace {

ToleranceBounds SomeBounds() {
  ToleranceBounds b{};
  b[kDz] = 0.002L;
  b[kRx] = 0.3L;
  b[kA2] = 0.002L;
  b[kTurns] = 2;
  return b;
}

ToleranceStudyOptions Few(std::int64_t samples) {
  ToleranceStudyOptions o;
  o.tolerance = 1E-3L;
  o.samples = samples;
  o.seed = 7;
  return o;
}

bool SameFigures(const BuiltFigures& a, const BuiltFigures& b) {
  return a.ballRadius == b.ballRadius && a.cubeHalfSide == b.cubeHalfSide &&
         a.b0Change == b.b0Change && a.angle == b.angle && a.gradient == b.gradient;
}

TEST(ToleranceStudy, SameSeedSameNumbersOnOneAndFourCores) {
  const CoilSystem s = fixtures::DefaultMerrittDesign().system;
  ToleranceStudyOptions o = Few(8);
  o.targetBall = 0.02L;
  ToleranceBounds b{};
  b[kDz] = 0.002L;
  b[kTurns] = 2;
  ToleranceStudy one, four;
  tbb::task_arena(1).execute([&] { one = RunToleranceStudy(s, b, o, {}); });
  tbb::task_arena(4).execute([&] { four = RunToleranceStudy(s, b, o, {}); });
  ASSERT_TRUE(one.complete && four.complete);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(SameFigures(one.percentiles.at[i], four.percentiles.at[i])) << i;
  ASSERT_TRUE(one.budget && four.budget);
  EXPECT_EQ(one.budget->factor, four.budget->factor);
  EXPECT_EQ(one.budget->costliest, four.budget->costliest);
  EXPECT_EQ(one.budget->aloneDeviation, four.budget->aloneDeviation);
  // The draws depend on the seed and the sample, and on nothing else.
  EXPECT_EQ(UnitDraws(7, 3), UnitDraws(7, 3));
  EXPECT_NE(UnitDraws(7, 3), UnitDraws(8, 3));
  EXPECT_NE(UnitDraws(7, 3), UnitDraws(7, 4));
}

TEST(ToleranceStudy, PercentilesAreOrderedAndZeroBoundsGiveTheNominalFigures) {
  const CoilSystem s = fixtures::DefaultMerrittDesign().system;
  const ToleranceStudy study = RunToleranceStudy(s, SomeBounds(), Few(10), {});
  ASSERT_TRUE(study.complete);
  const auto& p = study.percentiles.at;
  for (auto figure : {&BuiltFigures::ballRadius, &BuiltFigures::cubeHalfSide,
                      &BuiltFigures::b0Change, &BuiltFigures::angle, &BuiltFigures::gradient}) {
    EXPECT_LE(p[0].*figure, p[1].*figure);
    EXPECT_LE(p[1].*figure, p[2].*figure);
  }
  EXPECT_LT(p[0].ballRadius, study.nominal.figures.ballRadius);

  const ToleranceStudy zero = RunToleranceStudy(s, ToleranceBounds{}, Few(5), {});
  ASSERT_TRUE(zero.complete);
  EXPECT_TRUE(zero.sensitivity.empty());
  for (const BuiltFigures& f : zero.percentiles.at)
    EXPECT_TRUE(SameFigures(f, zero.nominal.figures));
  EXPECT_EQ(zero.nominal.figures.b0Change, 0);
  // The nominal ball is the uniformity of the unplaced design.
  const UniformRegion region = FindUniformRegion(ThinTurnSource(s), 1E-3L, LargestMeanSide(s));
  EXPECT_EQ(zero.nominal.figures.ballRadius, region.ballRadius);
  EXPECT_EQ(zero.nominal.figures.cubeHalfSide, region.cubeHalfSide);
}

// The sensitivity entry of LOW's dz at +bound is the region of the design with LOW moved by
// +bound, and its B0 change the relative change of |B(0)| that the thin-turn closed form gives.
TEST(ToleranceStudy, OneAtATimeEntryIsTheDisplacedDesignsRegion) {
  const CoilSystem s = fixtures::DefaultMerrittDesign().system;
  ToleranceBounds b{};
  b[kDz] = 0.003L;
  const ToleranceStudy study = RunToleranceStudy(s, b, Few(1), {});
  ASSERT_EQ(study.sensitivity.size(), 3U);
  const SensitivityEntry& low = study.sensitivity[0];
  EXPECT_EQ(low.coil, LOW);
  CoilSystem moved = s;
  moved.zCoilLOW += 0.003L;
  const ThinTurnSource field(moved);
  const UniformRegion region = FindUniformRegion(field, 1E-3L, LargestMeanSide(s));
  EXPECT_NEAR(low.plus.ballRadius, region.ballRadius, 2 * region.accuracy);
  EXPECT_NEAR(low.plus.cubeHalfSide, region.cubeHalfSide, 2 * region.accuracy);
  const Vector3 b0 = field.At(0, 0, 0), nominal = ThinTurnSource(s).At(0, 0, 0);
  EXPECT_NEAR(low.plus.b0Change, std::hypot(b0.x, b0.y, b0.z) / nominal.z - 1, 1E-15L);
  EXPECT_LT(low.plus.ballRadius, study.nominal.figures.ballRadius);
}

}  // namespace
}  // namespace tessavar::analysis
