// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/region/plane_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "calc/calculation.h"
#include "tests/calc/integrated_field.h"

namespace tessavar::analysis {
namespace {

using Plane::kXY;
using Plane::kXZ;
using Plane::kYZ;

// Three coils that differ in every dimension, none of them square (a2 != b2), at shifts that are
// no mirror images. The hole widths b1 = (b2 - a2) + a1 are written out by hand: 0.39, 0.29, 0.31.
CoilSystem UnequalCoils() {
  CoilSystem s;
  const long double a1[] = {0.30L, 0.25L, 0.40L}, a2[] = {0.36L, 0.29L, 0.47L};
  const long double b1[] = {0.39L, 0.29L, 0.31L}, b2[] = {0.45L, 0.33L, 0.38L};
  const long double H[] = {0.04L, 0.05L, 0.03L}, z[] = {-0.21L, 0.015L, 0.26L};
  const long double D[] = {0.0012L, 0.0008L, 0.0015L}, Lambda[] = {0.62L, 0.55L, 0.71L};
  for (CoilIndex k : kCoils) {
    const int i = static_cast<int>(k) + 1;
    s.a1[k] = a1[i];
    s.a2[k] = a2[i];
    s.b1[k] = b1[i];
    s.b2[k] = b2[i];
    s.H[k] = H[i];
    s.zCoil(k) = z[i];
    s.D[k] = D[i];
    s.Lambda[k] = Lambda[i];
    s.Roe[k] = 1.67E-8L;
    s.Ro[k] = 8700;
  }
  s.U = 12.5L;
  return s;
}

struct SectionRow {
  const char* name;
  Plane plane;
  long double at;
  std::vector<SectionRect> expected;  // LOW, CENTER, HIGH; each coil's rectangles in order
};
void PrintTo(const SectionRow& row, std::ostream* os) {
  *os << row.name;
}

// Each coil's z range: LOW [-0.23, -0.19], CENTER [-0.01, 0.04], HIGH [0.245, 0.275]; its hole
// half-sides a1/2, b1/2 and outline half-sides a2/2, b2/2: LOW 0.15, 0.195 / 0.18, 0.225;
// CENTER 0.125, 0.145 / 0.145, 0.165; HIGH 0.2, 0.155 / 0.235, 0.19.
const SectionRow kSectionRows[] = {
    {"XzThroughEveryHole",
     kXZ,
     0,
     {{-0.18L, -0.15L, -0.23L, -0.19L},
      {0.15L, 0.18L, -0.23L, -0.19L},
      {-0.145L, -0.125L, -0.01L, 0.04L},
      {0.125L, 0.145L, -0.01L, 0.04L},
      {-0.235L, -0.2L, 0.245L, 0.275L},
      {0.2L, 0.235L, 0.245L, 0.275L}}},
    // |y| = 0.16: inside LOW's hole, along the frames of CENTER and HIGH.
    {"XzAlongTwoFramesBelowTheAxis",
     kXZ,
     -0.16L,
     {{-0.18L, -0.15L, -0.23L, -0.19L},
      {0.15L, 0.18L, -0.23L, -0.19L},
      {-0.145L, 0.145L, -0.01L, 0.04L},
      {-0.235L, 0.235L, 0.245L, 0.275L}}},
    // y = 0.2: along LOW's frame, outside CENTER and HIGH.
    {"XzOutsideTwoCoils", kXZ, 0.2L, {{-0.18L, 0.18L, -0.23L, -0.19L}}},
    // x = 0.13: inside the holes of LOW and HIGH, along CENTER's frame.
    {"YzThroughTwoHoles",
     kYZ,
     0.13L,
     {{-0.225L, -0.195L, -0.23L, -0.19L},
      {0.195L, 0.225L, -0.23L, -0.19L},
      {-0.165L, 0.165L, -0.01L, 0.04L},
      {-0.19L, -0.155L, 0.245L, 0.275L},
      {0.155L, 0.19L, 0.245L, 0.275L}}},
    {"XyThroughTheCentreCoil",
     kXY,
     0.03L,
     {{-0.145L, 0.145L, -0.165L, -0.145L},
      {-0.145L, 0.145L, 0.145L, 0.165L},
      {-0.145L, -0.125L, -0.145L, 0.145L},
      {0.125L, 0.145L, -0.145L, 0.145L}}},
    {"XyBetweenCoils", kXY, 0.1L, {}},
};

class WindingSectionsTest : public ::testing::TestWithParam<SectionRow> {};

TEST_P(WindingSectionsTest, AreTheWindingsThePlaneCuts) {
  const SectionRow& row = GetParam();
  const std::vector<SectionRect> sections = WindingSections(UnequalCoils(), row.plane, row.at);
  ASSERT_EQ(sections.size(), row.expected.size());
  constexpr long double kSlack = 1E-15L;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(sections[i].h0, row.expected[i].h0, kSlack);
    EXPECT_NEAR(sections[i].h1, row.expected[i].h1, kSlack);
    EXPECT_NEAR(sections[i].v0, row.expected[i].v0, kSlack);
    EXPECT_NEAR(sections[i].v1, row.expected[i].v1, kSlack);
  }
}

INSTANTIATE_TEST_SUITE_P(Planes, WindingSectionsTest, ::testing::ValuesIn(kSectionRows),
                         [](const auto& info) { return info.param.name; });

TEST(DefaultExtent, FramesEveryWindingWithAQuarterOfTheLargestHalfSide) {
  const CoilSystem s = UnequalCoils();
  // The largest half-side is HIGH's a2 / 2 = 0.235, so the margin is 0.05875.
  constexpr long double kSlack = 1E-15L;
  const PlaneExtent xz = DefaultExtent(s, kXZ);
  EXPECT_NEAR(xz.h0, -0.29375L, kSlack);
  EXPECT_NEAR(xz.h1, 0.29375L, kSlack);
  EXPECT_NEAR(xz.v0, -0.28875L, kSlack);
  EXPECT_NEAR(xz.v1, 0.33375L, kSlack);
  const PlaneExtent yz = DefaultExtent(s, kYZ);  // LOW's b2 / 2 = 0.225 is the widest along y
  EXPECT_NEAR(yz.h0, -0.28375L, kSlack);
  EXPECT_NEAR(yz.h1, 0.28375L, kSlack);
  EXPECT_NEAR(yz.v0, xz.v0, kSlack);
  const PlaneExtent xy = DefaultExtent(s, kXY);
  EXPECT_NEAR(xy.h1, 0.29375L, kSlack);
  EXPECT_NEAR(xy.v0, -0.28375L, kSlack);
  EXPECT_NEAR(xy.v1, 0.28375L, kSlack);
}

// A field whose deviation is known everywhere: B = (x, 2y, 1 + 3z), so B(0) = (0, 0, 1) and the
// deviation is sqrt(x^2 + 4y^2 + 9z^2). Its unequal weights tell the axes apart.
class LinearField final : public FieldSource {
 public:
  Vector3 At(long double x, long double y, long double z) const override {
    return {x, 2 * y, 1 + 3 * z};
  }
  std::string ModelName() const override { return "linear"; }
  static long double Deviation(long double x, long double y, long double z) {
    return std::sqrt(x * x + 4 * y * y + 9 * z * z);
  }
};

struct GridRow {
  const char* name;
  Plane plane;
  long double at;
};
void PrintTo(const GridRow& row, std::ostream* os) {
  *os << row.name;
}

class SampleGridTest : public ::testing::TestWithParam<GridRow> {};

TEST_P(SampleGridTest, PutsRowsAlongTheVerticalAxisAndColumnsAlongTheHorizontal) {
  const GridRow& row = GetParam();
  // 0.8 m across and 0.3 m up: 9 columns 0.1 m apart and 4 rows 0.1 m apart.
  const PlaneExtent extent{-0.3L, 0.5L, 0.1L, 0.4L};
  const DeviationMap map =
      SampleDeviationMap(LinearField(), UnequalCoils(), row.plane, row.at, extent, 9, {1E-2L});
  ASSERT_EQ(map.columns, 9);
  ASSERT_EQ(map.rows, 4);
  ASSERT_EQ(map.deviation.size(), 36u);
  EXPECT_EQ(map.model, "linear");
  EXPECT_EQ(map.tolerances, std::vector<long double>{1E-2L});
  for (int r = 0; r < map.rows; ++r) {
    for (int c = 0; c < map.columns; ++c) {
      const long double h = -0.3L + c / 10.0L, v = 0.1L + r / 10.0L;
      const long double expected = row.plane == kXZ   ? LinearField::Deviation(h, row.at, v)
                                   : row.plane == kYZ ? LinearField::Deviation(row.at, h, v)
                                                      : LinearField::Deviation(h, v, row.at);
      EXPECT_NEAR(map.deviation[r * map.columns + c], expected, 1E-15L)
          << "row " << r << " column " << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Planes, SampleGridTest,
                         ::testing::Values(GridRow{"XzAtPositiveY", kXZ, 0.07L},
                                           GridRow{"YzAtNegativeX", kYZ, -0.05L},
                                           GridRow{"XyAtNegativeZ", kXY, -0.12L}),
                         [](const auto& info) { return info.param.name; });

TEST(SampleDeviationMap, AgreesWithANumericalBiotSavartIntegral) {
  CoilSystem s = UnequalCoils();
  ASSERT_EQ(Calculate(s, skVoltage).outcome, CalculationResult::Outcome::kComputed);
  const PlaneExtent extent{-0.12L, 0.1L, -0.08L, 0.14L};
  const DeviationMap map =
      SampleDeviationMap(ThinTurnSource(s), s, kYZ, 0.03L, extent, 12, {1E-3L, 1E-2L});
  ASSERT_EQ(map.columns, 12);
  ASSERT_EQ(map.rows, 12);
  const testing::IntegratedField integral(s);
  const Vector3 centre = integral.At(0, 0, 0);
  const long double centreModulus =
      std::sqrt(centre.x * centre.x + centre.y * centre.y + centre.z * centre.z);
  for (const auto& [r, c] :
       {std::pair{0, 0}, std::pair{11, 3}, std::pair{4, 11}, std::pair{7, 6}}) {
    const long double y = -0.12L + c * 0.02L, z = -0.08L + r * 0.02L;
    const Vector3 b = integral.At(0.03L, y, z);
    const long double expected =
        std::sqrt((b.x - centre.x) * (b.x - centre.x) + (b.y - centre.y) * (b.y - centre.y) +
                  (b.z - centre.z) * (b.z - centre.z)) /
        centreModulus;
    EXPECT_NEAR(map.deviation[r * map.columns + c] / expected, 1, 1E-9L)
        << "row " << r << " column " << c;
  }
}

struct RefusalRow {
  const char* name;
  PlaneExtent extent;
  long double at;
  int resolution;
  std::vector<long double> tolerances;
};
void PrintTo(const RefusalRow& row, std::ostream* os) {
  *os << row.name;
}

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();
const PlaneExtent kSquare{-0.1L, 0.1L, -0.1L, 0.1L};
const RefusalRow kRefusalRows[] = {
    {"OnePoint", kSquare, 0, 1, {}},
    {"TooManyPoints", kSquare, 0, kMaxMapResolution + 1, {}},
    {"ReversedHorizontal", {0.1L, -0.1L, -0.1L, 0.1L}, 0, 10, {}},
    {"EmptyVertical", {-0.1L, 0.1L, 0.2L, 0.2L}, 0, 10, {}},
    {"InfiniteExtent", {-kInf, 0.1L, -0.1L, 0.1L}, 0, 10, {}},
    {"NaNExtent", {-0.1L, 0.1L, kNaN, 0.1L}, 0, 10, {}},
    {"NaNOffset", kSquare, kNaN, 10, {}},
    {"ZeroTolerance", kSquare, 0, 10, {1E-3L, 0}},
    {"NegativeTolerance", kSquare, 0, 10, {-1E-3L}},
    {"NaNTolerance", kSquare, 0, 10, {kNaN}},
};

class RefusalTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(RefusalTest, ThrowsInvalidArgument) {
  const RefusalRow& row = GetParam();
  EXPECT_THROW(SampleDeviationMap(LinearField(), UnequalCoils(), kXZ, row.at, row.extent,
                                  row.resolution, row.tolerances),
               std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(BadRequests, RefusalTest, ::testing::ValuesIn(kRefusalRows),
                         [](const auto& info) { return info.param.name; });

TEST(SampleDeviationMap, RefusesAZeroFieldAtTheCentre) {
  class NoField final : public FieldSource {
   public:
    Vector3 At(long double, long double, long double) const override { return {}; }
    std::string ModelName() const override { return "none"; }
  };
  EXPECT_THROW(SampleDeviationMap(NoField(), UnequalCoils(), kXY, 0, kSquare, 10, {}),
               std::domain_error);
}

}  // namespace
}  // namespace tessavar::analysis
