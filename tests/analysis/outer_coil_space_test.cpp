// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/outer_coil_space.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include "calc/validation.h"
#include "tests/analysis/default_design.h"

namespace tessavar::analysis {
namespace {

struct SpaceCase {
  const char* name;
  OuterCoilSettings settings;
  int dimension;
};

void PrintTo(const SpaceCase& c, std::ostream* os) {
  *os << c.name;
}

OuterCoilSettings Settings(bool low, bool high, bool asymmetric, bool width, bool height) {
  OuterCoilSettings s;
  s.varyLow = low;
  s.varyHigh = high;
  s.asymmetric = asymmetric;
  s.varyWidth = width;
  s.varyHeight = height;
  return s;
}

// Outer coils far narrower than long, so that b2 > a2 - a1 (a hole remains) binds.
OuterCoilSettings NarrowOuterCoils() {
  OuterCoilSettings s;
  s.b2 = {0.01L, 0.3L};
  return s;
}

OuterCoilSettings WithRanges(Range shift, Range a2, Range b2) {
  OuterCoilSettings s;
  s.shift = shift;
  s.a2 = a2;
  s.b2 = b2;
  return s;
}

class EverySpacePoint : public testing::TestWithParam<SpaceCase> {};

// The corners of the cube, where the rules bind (thinnest winding, smallest hole, coils
// touching), then random points of the inside.
std::vector<std::vector<double>> CornersAndInside(int n) {
  std::vector<std::vector<double>> points;
  for (int corner = 0; corner < (1 << n); ++corner) {
    std::vector<double> u(n);
    for (int i = 0; i < n; ++i)
      u[i] = (corner >> i) & 1;
    points.push_back(u);
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 200; ++i) {
    std::vector<double> u(n);
    for (double& v : u)
      v = unit(random);
    points.push_back(u);
  }
  return points;
}

// Each point must be a design that passes the rules of the model.
TEST_P(EverySpacePoint, IsADesignTheRulesAccept) {
  const SpaceCase& c = GetParam();
  const CoilSystem start = fixtures::DefaultMerrittDesign().system;
  const OuterCoilSpace space(start, skVoltage, c.settings);
  ASSERT_EQ(space.Dimension(), c.dimension);
  for (const std::vector<double>& u : CornersAndInside(space.Dimension())) {
    const std::optional<CoilSystem> design = space.Design(u);
    ASSERT_TRUE(design.has_value()) << "u[0] = " << u[0];
    CoilSystem copy = *design;
    EXPECT_FALSE(ValidateCoilSystem(copy).has_value());
    // The central coil stays as it was.
    EXPECT_EQ(design->a2[CENTER], start.a2[CENTER]);
    EXPECT_EQ(design->zCoil(CENTER), start.zCoil(CENTER));
  }
}

// PointOf reads a design back onto the point it came from: the two directions of the mapping
// agree on every quantity and every bound that depends on another one.
TEST_P(EverySpacePoint, PointOfTheDesignIsThePoint) {
  const CoilSystem start = fixtures::DefaultMerrittDesign().system;
  const OuterCoilSpace space(start, skVoltage, GetParam().settings);
  for (const std::vector<double>& u : CornersAndInside(space.Dimension())) {
    const std::optional<CoilSystem> design = space.Design(u);
    ASSERT_TRUE(design.has_value());
    const std::vector<double> back = space.PointOf(*design);
    ASSERT_EQ(back.size(), u.size());
    for (std::size_t i = 0; i < u.size(); ++i)
      EXPECT_NEAR(back[i], u[i], 1E-12) << space.Describe(u)[i].name << " at u[0] = " << u[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EverySpacePoint,
    testing::Values(SpaceCase{"MirroredPair", Settings(true, true, false, true, false), 3},
                    SpaceCase{"MirroredPairWithHeight", Settings(true, true, false, true, true), 4},
                    SpaceCase{"Asymmetric", Settings(true, true, true, true, true), 8},
                    SpaceCase{"HighAloneKeepsItsPlane", Settings(false, true, false, true, true),
                              3},
                    SpaceCase{"LowAloneAsymmetric", Settings(true, false, true, false, false), 2},
                    SpaceCase{"NarrowOuterCoils", NarrowOuterCoils(), 3},
                    SpaceCase{"OuterLengthPinned", WithRanges({}, {1.04L, 1.04L}, {}), 2}),
    [](const testing::TestParamInfo<SpaceCase>& info) { return info.param.name; });

TEST(OuterCoilSpace, EqualEndsPinTheirQuantity) {
  const CoilSystem start = fixtures::DefaultMerrittDesign().system;
  const OuterCoilSpace space(start, skVoltage, WithRanges({}, {1.04L, 1.04L}, {}));
  const std::optional<CoilSystem> design = space.Design(std::vector<double>{0.9, 0.1});
  ASSERT_TRUE(design.has_value());
  EXPECT_EQ(design->a2[LOW], 1.04L);
  EXPECT_EQ(design->a2[HIGH], 1.04L);
}

TEST(OuterCoilSpace, StartPointGivesTheStart) {
  const CoilSystem start = fixtures::DefaultMerrittDesign().system;
  const OuterCoilSpace space(start, skVoltage, Settings(true, true, false, true, false));
  const std::optional<CoilSystem> design = space.Design(space.StartPoint());
  ASSERT_TRUE(design.has_value());
  for (CoilIndex k : kCoils) {
    EXPECT_NEAR(design->a2[k], start.a2[k], 1E-15L);
    EXPECT_NEAR(design->b2[k], start.b2[k], 1E-15L);
    EXPECT_NEAR(design->zCoil(k), start.zCoil(k), 1E-15L);
  }
}

struct RefusedCase {
  const char* name;
  OuterCoilSettings settings;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedSpace : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSpace, Throws) {
  const CoilSystem start = fixtures::DefaultMerrittDesign().system;
  EXPECT_THROW(OuterCoilSpace(start, skVoltage, GetParam().settings), SpaceError);
}

INSTANTIATE_TEST_SUITE_P(
    Bad, RefusedSpace,
    testing::Values(RefusedCase{"NothingToVary", Settings(false, false, false, true, false)},
                    // The wire of 1 mm needs a2 >= a1 + 2 mm = 0.992 m.
                    RefusedCase{"OuterLengthTooThinForTheWire", WithRanges({}, {0.5L, 0.991L}, {})},
                    // The windings of 30 mm touch at a shift of 30 mm.
                    RefusedCase{"ShiftIntoTheCentralCoil", WithRanges({0.0L, 0.029L}, {}, {})},
                    // b2 must exceed a2 - a1 >= 2 mm.
                    RefusedCase{"NoHoleLeft", WithRanges({}, {}, {0.0L, 0.002L})},
                    RefusedCase{"EmptyRange", WithRanges({0.5L, 0.4L}, {}, {})}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tessavar::analysis
