// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "calc/field.h"
#include "calc/winding.h"
#include "unequal_coil_sets.h"

namespace tessavar {
namespace {

// Where a point lies, in units of one coil's mean turn: (fx am, fy bm) across and fz above its
// plane, plus an absolute offset, so that each row lands at the same place in every set.
struct PointRow {
  const char* name;
  CoilIndex coil;
  long double fx, fy, fz;  // fractions of am, bm and of am above the coil's plane
  long double dx, dy, dz;  // absolute offsets, m
};

void PrintTo(const PointRow& row, std::ostream* os) {
  *os << row.name;
}

const PointRow kPoints[] = {
    {"Centre", CENTER, 0, 0, 0, 0, 0, 0},
    {"OffAxisPositive", CENTER, 0.21L, 0.17L, 0.13L, 0, 0, 0},
    {"OffAxisNegative", HIGH, -0.33L, -0.27L, -0.19L, 0, 0, 0},
    {"MixedSigns", LOW, 0.41L, -0.38L, 0.22L, 0, 0, 0},
    // A millimetre from the side x = +ah, outside the winding and in front of it.
    {"NearTheSideOfLow", LOW, 0.5L, 0.1L, 0, 1E-3L, 0, 1E-3L},
    {"NearTheCornerOfHigh", HIGH, -0.5L, 0.5L, 0, -2E-3L, 1E-3L, -1E-3L},
    {"InThePlaneOfCenterInside", CENTER, 0.3L, -0.4L, 0, 0, 0, 0},
    {"InThePlaneOfHighOutside", HIGH, -0.9L, 0.75L, 0, 0, 0, 0},
    {"InThePlaneXIsZero", CENTER, 0, 0.3L, 0.4L, 0, 0, 0},
    // Some coil sizes away, where the sides' terms cancel to the loop's dipole field: every
    // evaluation of the closed form loses there about (r / am)^2 roundings, this one and the
    // written order alike.
    {"Far", CENTER, 2.1L, -1.7L, 3.3L, 0, 0, 0},
};

struct FastFieldCase {
  const testing::UnequalCoilSet* set;
  PointRow point;
};

void PrintTo(const FastFieldCase& c, std::ostream* os) {
  *os << c.set->name << "/" << c.point.name;
}

std::vector<FastFieldCase> Cases() {
  std::vector<FastFieldCase> cases;
  for (const testing::UnequalCoilSet& set : testing::kUnequalCoilSets) {
    for (const PointRow& row : kPoints)
      cases.push_back({&set, row});
  }
  return cases;
}

CoilSystem Computed(const testing::UnequalCoilSet& set) {
  CoilSystem s = testing::ModelOf(set);
  ComputeWinding(s, set.kind);
  return s;
}

long double Modulus(const Vector3& b) {
  return std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
}

// Each component within `tolerance`, compared in 80 bits (EXPECT_NEAR rounds to double first).
::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                long double tolerance) {
  const long double d[3] = {actual.x - expected.x, actual.y - expected.y, actual.z - expected.z};
  for (int i = 0; i < 3; ++i) {
    if (!(std::fabs(d[i]) <= tolerance))
      return ::testing::AssertionFailure()
             << "component "
             << "xyz"[i] << " differs by " << d[i] << ", more than " << tolerance;
  }
  return ::testing::AssertionSuccess();
}

class FastFieldTest : public ::testing::TestWithParam<FastFieldCase> {};

// The shared reciprocals against the written order, both in 80 bits: a few ulps of |B| on every
// component, a component that cancels to nothing included. 1E-17 is about ninety ulps of 2^-63;
// a slip in a term is of the order of the term.
TEST_P(FastFieldTest, AgreesWithTheWrittenOrderToAFewUlps) {
  const FastFieldCase& c = GetParam();
  const CoilSystem s = Computed(*c.set);
  const PointRow& p = c.point;
  const long double x = p.fx * s.am[p.coil] + p.dx;
  const long double y = p.fy * s.bm[p.coil] + p.dy;
  const long double z = s.zCoil(p.coil) + p.fz * s.am[p.coil] + p.dz;
  const Vector3 written = SystemInduction(s, x, y, z, s.I);
  const Vector3 fast = FastSystemInduction(s, x, y, z, s.I);
  const long double tolerance = 1E-17L * Modulus(written);
  ASSERT_GT(tolerance, 0);
  EXPECT_TRUE(Near(fast, written, tolerance));
  for (CoilIndex k : kCoils) {
    const long double height = z - s.zCoil(k);
    const Vector3 one = CoilInduction(s, k, x, y, height, s.I);
    const Vector3 fastOne = FastRectangleInduction(s.am[k], s.bm[k], s.N[k], x, y, height, s.I);
    EXPECT_TRUE(Near(fastOne, one, 1E-17L * Modulus(one))) << CoilName(k);
  }
}

INSTANTIATE_TEST_SUITE_P(Points, FastFieldTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
  return std::string(info.param.set->name) + "_" + info.param.point.name;
});

// Against mpmath's quadrature of the Biot-Savart law (unequal_coil_sets.h), as the written order
// is checked.
TEST(FastFieldReference, AgreesWithTheQuadratureOfEverySet) {
  for (const testing::UnequalCoilSet& set : testing::kUnequalCoilSets) {
    const CoilSystem s = Computed(set);
    EXPECT_PRED3(testing::RelativelyNear, FastSystemInduction(s, 0, 0, 0, s.I).z, set.B0, 1E-15L)
        << set.name;
    for (const testing::FieldPoint& p : set.points) {
      const Vector3 b = FastSystemInduction(s, p.x, p.y, p.z, s.I);
      EXPECT_TRUE(Near(b, {p.bx, p.by, p.bz}, 1E-15L * p.modulus)) << set.name;
    }
  }
}

}  // namespace
}  // namespace tessavar
