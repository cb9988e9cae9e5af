// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/region/plane_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "analysis/region/system_sections.h"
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
    // CoilIndex runs from -1 for LOW through 0 for CENTER to 1 for HIGH, so adding one gives the
    // position in the arrays above, which list the coils in that order.
    const int i = static_cast<int>(k) + 1;
    s.a1[k] = a1[i];
    s.a2[k] = a2[i];
    s.b1[k] = b1[i];
    s.b2[k] = b2[i];
    s.H[k] = H[i];
    // The shift is that of the coil's mid-height, so CENTER at 0.015 with H = 0.05 spans 0.015 -
    // 0.025 = -0.01 to 0.015 + 0.025 = 0.04.
    s.zCoil(k) = z[i];
    s.D[k] = D[i];
    s.Lambda[k] = Lambda[i];
    s.Roe[k] = 1.67E-8L;
    s.Ro[k] = 8700;
  }
  s.U = 12.5L;
  return s;
}

// `at` is the plane's offset along its normal: y for XZ, x for YZ and z for XY.
struct SectionRow {
  const char* name;
  Plane plane;
  long double at;
  // The test compares by index, so order counts: left before right for two uprights, and for an XY
  // cut the two strips across the full width first, then the two sides between them.
  std::vector<SectionRect> expected;  // LOW, CENTER, HIGH; each coil's rectangles in order
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the row type. Without it a failing case would be printed as raw bytes instead of its name.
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
  // A wrong count has to end the test here, since the loop indexes both vectors by the same i. For
  // XyBetweenCoils, which expects no rectangles, this check is the whole test.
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

// The row names become part of the test names, so they must be unique within the suite and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Planes, WindingSectionsTest, ::testing::ValuesIn(kSectionRows),
                         [](const auto& info) { return info.param.name; });

// UnequalCoils as a system: the mean turns (a1 + a2) / 2 x (b1 + b2) / 2, the ring (a2 - a1) / 2
// thick (b2 - b1 is the same), upright.
System UnequalSystem() {
  const CoilSystem s = UnequalCoils();
  System system;
  system.circuits.push_back({"I", 1});
  for (CoilIndex k : kCoils) {
    system.coils.push_back({.name = CoilName(k),
                            .circuit = "I",
                            .a = (s.a1[k] + s.a2[k]) / 2,
                            .b = (s.b1[k] + s.b2[k]) / 2,
                            .turns = 10,
                            .centre = {0, 0, s.zCoil(k)},
                            .pose = {},
                            .winding = CoilWinding{.thickness = (s.a2[k] - s.a1[k]) / 2,
                                                   .height = s.H[k],
                                                   .wire = 1E-4L,
                                                   .resistivity = 1.7E-8L,
                                                   .density = 8900}});
  }
  return system;
}

// A cut's extent along the plane's axes, for comparison with a rectangle.
SectionRect Bounds(const SectionPolygon& cut) {
  SectionRect r{INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (const auto& [h, v] : cut.corners) {
    r.h0 = std::min(r.h0, h);
    r.h1 = std::max(r.h1, h);
    r.v0 = std::min(r.v0, v);
    r.v1 = std::max(r.v1, v);
  }
  return r;
}

bool Near(const SectionRect& a, const SectionRect& b) {
  constexpr long double kSlack = 1E-15L;
  return std::fabs(a.h0 - b.h0) <= kSlack && std::fabs(a.h1 - b.h1) <= kSlack &&
         std::fabs(a.v0 - b.v0) <= kSlack && std::fabs(a.v1 - b.v1) <= kSlack;
}

// Whether p lies inside a convex polygon whose corners run counterclockwise.
bool InConvex(const std::vector<std::array<long double, 2>>& corners, long double h,
              long double v) {
  if (corners.size() < 3)
    return false;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % corners.size()];
    if ((b[0] - a[0]) * (v - a[1]) - (b[1] - a[1]) * (h - a[0]) < 0)
      return false;
  }
  return true;
}

// The cuts cover the same points as the rectangles: sampled on a grid over them whose lines
// miss every edge (offset by an irrational fraction of a step).
void ExpectCovering(const std::vector<SectionPolygon>& cuts,
                    const std::vector<SectionRect>& expected) {
  constexpr long double kStep = 0.0025L, kOffset = 0.000977L;
  std::size_t inside = 0;
  for (long double h = -0.75L + kOffset; h < 0.75L; h += kStep) {
    for (long double v = -0.75L + kOffset; v < 0.75L; v += kStep) {
      const bool want = std::any_of(expected.begin(), expected.end(), [&](const SectionRect& r) {
        return h > r.h0 && h < r.h1 && v > r.v0 && v < r.v1;
      });
      const bool got = std::any_of(cuts.begin(), cuts.end(), [&](const SectionPolygon& c) {
        return InConvex(c.corners, h, v);
      });
      inside += want;
      ASSERT_EQ(got, want) << h << ", " << v;
    }
  }
  // Every expected rectangle is at least a step wide: the grid met each.
  EXPECT_EQ(inside > 0, !expected.empty());
}

class SystemSectionsTest : public ::testing::TestWithParam<SectionRow> {};

// A design's coils as a system are cut where the design's windings are.
TEST_P(SystemSectionsTest, CoverTheDesignsWindingSections) {
  const SectionRow& row = GetParam();
  const SystemSource source(UnequalSystem(), FieldModel{});
  ExpectCovering(SystemSections(source, row.plane, row.at), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Planes, SystemSectionsTest, ::testing::ValuesIn(kSectionRows),
                         [](const auto& info) { return info.param.name; });

// The coil along x at (0.5, 0, 0): its a = 0.4 along y, its b = 0.6 along z, its ring 0.02 thick
// (|y| in [0.19, 0.21] and |z| in [0.29, 0.31] across its sides) over x in [0.45, 0.55].
System AlongX() {
  System along = UnequalSystem();
  along.coils.resize(1);
  along.coils[0].a = 0.4L;
  along.coils[0].b = 0.6L;
  along.coils[0].centre = {0.5L, 0, 0};
  along.coils[0].pose = {.axis = 'x'};
  along.coils[0].winding->thickness = 0.02L;
  along.coils[0].winding->height = 0.1L;
  return along;
}

TEST(SystemSections, ACoilInAnyPose) {
  const SystemSource source(AlongX(), FieldModel{});
  // Across its sides along z (y = 0 misses them): the two sides along y, cut across.
  ExpectCovering(SystemSections(source, kXZ, 0),
                 {{0.45L, 0.55L, 0.29L, 0.31L}, {0.45L, 0.55L, -0.31L, -0.29L}});
  // z = 0.3 runs along its side there, above the hole: that side whole.
  const std::vector<SectionPolygon> xy = SystemSections(source, kXY, 0.3L);
  EXPECT_EQ(xy.size(), 1u);
  ExpectCovering(xy, {{0.45L, 0.55L, -0.21L, 0.21L}});
  // In its own plane: the whole ring, in as many pieces as the hole has sides.
  const std::vector<SectionPolygon> yz = SystemSections(source, kYZ, 0.5L);
  EXPECT_EQ(yz.size(), 4u);
  ExpectCovering(yz, {{-0.21L, 0.21L, 0.29L, 0.31L},
                      {-0.21L, 0.21L, -0.31L, -0.29L},
                      {0.19L, 0.21L, -0.29L, 0.29L},
                      {-0.21L, -0.19L, -0.29L, 0.29L}});
  EXPECT_TRUE(SystemSections(source, kYZ, 0.56L).empty());
  // Shifted by --place 0.1 along z and turned a quarter about z: its own X along -x, its own Y
  // along z, its axis along y; in the plane y = 0 its ring about (0.5, 0.1).
  const SystemSource placed(AlongX(), FieldModel{}, {CoilAsBuilt{.place = {0, 0, 0.1L, 0, 0, 90}}});
  ExpectCovering(SystemSections(placed, kXZ, 0), {{0.29L, 0.71L, 0.39L, 0.41L},
                                                  {0.29L, 0.71L, -0.21L, -0.19L},
                                                  {0.29L, 0.31L, -0.19L, 0.39L},
                                                  {0.69L, 0.71L, -0.19L, 0.39L}});
}

TEST(SystemSections, AThinTurnTiltedAcrossThePlanes) {
  // A 1 x 1 thin turn about the origin turned 45 degrees about y: its corners at
  // (+-0.5 c, +-0.5, -+0.5 s), c = s = sqrt(1/2). The plane y = 0 meets its two sides along y
  // in a point each; the plane y = 0.5 holds its side there (one segment, its ends drawn once).
  System tilted = UnequalSystem();
  tilted.coils.resize(1);
  tilted.coils[0].a = tilted.coils[0].b = 1;
  tilted.coils[0].centre = {0, 0, 0};
  tilted.coils[0].pose = {.byAxis = false, .rotation = {0, 45, 0}};
  tilted.coils[0].winding.reset();
  const SystemSource source(tilted, FieldModel{});
  const long double h = std::sqrt(0.125L);
  const std::vector<SectionPolygon> across = SystemSections(source, kXZ, 0);
  ASSERT_EQ(across.size(), 2u);
  for (const SectionPolygon& cut : across) {
    ASSERT_EQ(cut.corners.size(), 1u);
    EXPECT_NEAR(std::fabs(cut.corners[0][0]), h, 1E-18L);
    EXPECT_NEAR(cut.corners[0][1], -cut.corners[0][0], 1E-18L);
  }
  const std::vector<SectionPolygon> along = SystemSections(source, kXZ, 0.5L);
  ASSERT_EQ(along.size(), 1u);
  ASSERT_EQ(along[0].corners.size(), 2u);
  EXPECT_NEAR(Bounds(along[0]).h0, -h, 1E-18L);
  EXPECT_NEAR(Bounds(along[0]).h1, h, 1E-18L);
  EXPECT_NEAR(Bounds(along[0]).v0, -h, 1E-18L);
  EXPECT_TRUE(SystemSections(source, kXZ, 0.6L).empty());
}

TEST(SystemExtent, FramesEveryCoilAndTheCentre) {
  // AlongX: x in [0.45, 0.55], y in [-0.21, 0.21], z in [-0.31, 0.31]; the largest half side
  // (0.6 + 0.02) / 2 = 0.31 gives the margin 0.0775; the centre x = 0 is kept.
  const System along = AlongX();
  const PlaneExtent xz = SystemExtent(SystemSource(along, FieldModel{}), kXZ);
  constexpr long double kSlack = 1E-15L;
  EXPECT_NEAR(xz.h0, -0.0775L, kSlack);
  EXPECT_NEAR(xz.h1, 0.6275L, kSlack);
  EXPECT_NEAR(xz.v0, -0.3875L, kSlack);
  EXPECT_NEAR(xz.v1, 0.3875L, kSlack);
}

TEST(DefaultExtent, FramesEveryWindingWithAQuarterOfTheLargestHalfSide) {
  const CoilSystem s = UnequalCoils();
  // The largest half-side is HIGH's a2 / 2 = 0.235, so the margin is 0.05875.
  constexpr long double kSlack = 1E-15L;
  // Across, 0.235 + 0.05875 = 0.29375. Upwards the margin goes on the lowest and highest winding
  // faces: -0.23 - 0.05875 = -0.28875 and 0.275 + 0.05875 = 0.33375.
  const PlaneExtent xz = DefaultExtent(s, kXZ);
  EXPECT_NEAR(xz.h0, -0.29375L, kSlack);
  EXPECT_NEAR(xz.h1, 0.29375L, kSlack);
  EXPECT_NEAR(xz.v0, -0.28875L, kSlack);
  EXPECT_NEAR(xz.v1, 0.33375L, kSlack);
  // The margin stays a quarter of the largest half-side of either direction: 0.225 + 0.05875 =
  // 0.28375. A margin taken from 0.225 itself would give 0.28125 and fail.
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
  // The coils passed here do not enter the expected values; the sampled field comes from
  // LinearField alone.
  const DeviationMap map =
      SampleDeviationMap(LinearField(), UnequalCoils(), row.plane, row.at, extent, 9, {1E-2L});
  ASSERT_EQ(map.columns, 9);
  ASSERT_EQ(map.rows, 4);
  ASSERT_EQ(map.deviation.size(), 36u);
  EXPECT_EQ(map.model, "linear");
  EXPECT_EQ(map.tolerances, std::vector<long double>{1E-2L});
  for (int r = 0; r < map.rows; ++r) {
    for (int c = 0; c < map.columns; ++c) {
      // For XzAtPositiveY, row 1 and column 4 give h = 0.1 and v = 0.2, stored at index 1 * 9 + 4
      // = 13. The expected value is sqrt(0.01 + 4 * 0.0049 + 9 * 0.04), about 0.624.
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

// Each row spoils one argument and keeps the others valid, so a missing refusal points at a single
// check.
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

// NaN makes every ordering comparison false, so a test such as h0 >= h1 alone would let it
// through.
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
// An extent from -infinity to 0.1 is correctly ordered, so only a check for finite values can
// refuse it.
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
  // LinearField has a nonzero centre field, so the refusal can't stem from the zero-field case,
  // which throws std::domain_error instead.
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
