// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The angles of a placement in every quarter turn, both signs and beyond a full turn: the sine
// and the cosine in degrees against std::sin and std::cos in long double radians, the rotation
// against the product of the three axis rotations written out by hand, and the field of a coil
// turned by more than a quarter against the symmetries of a rectangle (half a turn about Z is the
// same loop, half a turn about X or Y the same loop with its current reversed).
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/field/placed_source.h"
#include "analysis/field/placement.h"
#include "design_fixtures.h"

namespace tessavar::analysis {
namespace {

const long double kRadiansPerDegree = std::acos(-1.0L) / 180;

// Angles in every octant, both signs, near the octants' edges, and several turns out; the ones
// between 135 and 225 degrees (and their images a turn away) are where the quarter-turn table
// takes the sine of the small angle with its sign reversed.
const long double kAngles[] = {
    -1000.5L, -721.5L, -359,   -224.9L, -200,  -181, -179.25L, -135.5L, -134.5L, -100, -46, -44,
    -0.3L,    0.3L,    30,     44.9L,   45.1L, 89,   91,       134.9L,  135.1L,  150,  179, 181,
    200,      224.9L,  225.1L, 260,     300,   359,  405,      530,     1000.5L, 3770};

TEST(AngleInDegrees, SineAndCosineMatchTheStandardLibraryInEveryQuarter) {
  for (long double degrees : kAngles) {
    const long double radians = degrees * kRadiansPerDegree;
    // The reference's own argument carries a rounding of about 1E-19 per radian.
    const long double tolerance = 4E-19L * (1 + std::fabs(radians));
    EXPECT_LE(std::fabs(SinDegrees(degrees) - std::sin(radians)), tolerance) << degrees;
    EXPECT_LE(std::fabs(CosDegrees(degrees) - std::cos(radians)), tolerance) << degrees;
  }
}

// By hand: the quarter turns exactly, and 150 and 210 degrees by the 30-60-90 triangle.
TEST(AngleInDegrees, QuarterTurnsAreExactAndTheThirtyDegreeFamilyHasItsSigns) {
  struct Exact {
    long double degrees, sine, cosine;
  };
  const Exact quarters[] = {{0, 0, 1},   {90, 1, 0},   {180, 0, -1},  {270, -1, 0},
                            {360, 0, 1}, {-90, -1, 0}, {-180, 0, -1}, {-270, 1, 0},
                            {450, 1, 0}, {540, 0, -1}, {-540, 0, -1}, {720, 0, 1}};
  for (const Exact& q : quarters) {
    EXPECT_EQ(SinDegrees(q.degrees), q.sine) << q.degrees;
    EXPECT_EQ(CosDegrees(q.degrees), q.cosine) << q.degrees;
  }
  const long double half = 0.5L, root3Over2 = std::sqrt(3.0L) / 2;
  const Exact thirties[] = {{30, half, root3Over2},     {150, half, -root3Over2},
                            {210, -half, -root3Over2},  {330, -half, root3Over2},
                            {-150, -half, -root3Over2}, {-210, half, -root3Over2},
                            {510, half, -root3Over2},   {-510, -half, -root3Over2}};
  for (const Exact& t : thirties) {
    EXPECT_LE(std::fabs(SinDegrees(t.degrees) - t.sine), 1E-18L) << t.degrees;
    EXPECT_LE(std::fabs(CosDegrees(t.degrees) - t.cosine), 1E-18L) << t.degrees;
  }
}

// Rz(rz) Ry(ry) Rx(rx), each written out and multiplied here, by std::sin and std::cos.
Matrix3 ReferenceRotation(long double rx, long double ry, long double rz) {
  const long double cx = std::cos(rx * kRadiansPerDegree), sx = std::sin(rx * kRadiansPerDegree);
  const long double cy = std::cos(ry * kRadiansPerDegree), sy = std::sin(ry * kRadiansPerDegree);
  const long double cz = std::cos(rz * kRadiansPerDegree), sz = std::sin(rz * kRadiansPerDegree);
  const long double x[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
  const long double y[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  const long double z[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
  long double yx[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        yx[i][j] += y[i][k] * x[k][j];
  Matrix3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        r[i][j] += z[i][k] * yx[k][j];
  return r;
}

TEST(AngleInDegrees, RotationMatchesTheProductOfTheAxisRotations) {
  const long double turns[][3] = {
      {150, 0, 0},    {0, 200, 0},      {0, 0, -170},        {160, -20, 5},
      {-3, 190, 210}, {181, 179, -136}, {530, -200, 224.9L}, {-1000.5L, 45.1L, 134.9L}};
  for (const auto& t : turns) {
    const Matrix3 got = RotationOf({0, 0, 0, t[0], t[1], t[2]});
    const Matrix3 want = ReferenceRotation(t[0], t[1], t[2]);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_LE(std::fabs(got[i][j] - want[i][j]), 1E-17L)
            << t[0] << "," << t[1] << "," << t[2] << " [" << i << "][" << j << "]";
  }
}

// A coil of unequal sides (a2 != b2) alone: the others' turns are taken off.
CoilSystem UnequalHighCoil() {
  CoilSystem s;
  testing::SetWinding(s, LOW, 0.50L, 0.56L, 0.61L, 0.04L, -0.26L, 180);
  testing::SetWinding(s, CENTER, 0.60L, 0.66L, 0.70L, 0.05L, 0, 100);
  testing::SetWinding(s, HIGH, 0.48L, 0.55L, 0.62L, 0.03L, 0.29L, 190);
  s.I = 1.3L;
  return s;
}

CoilsAsBuilt HighAloneTurned(const CoilSystem& s, long double rx, long double ry, long double rz) {
  CoilsAsBuilt e;
  e[LOW].turns = -s.N[LOW];
  e[CENTER].turns = -s.N[CENTER];
  e[HIGH].place = {0.004L, -0.003L, 0.002L, rx, ry, rz};
  return e;
}

const Vector3 kProbes[] = {{0, 0, 0},           {0.05L, -0.03L, 0.04L},
                           {0.2L, 0.1L, 0.35L}, {-0.31L, 0.28L, 0.2L},
                           {-0.9L, 0.4L, 1.3L}, {2.5L, -1.5L, -3}};

// A rectangle turned by half a turn about its own normal is itself; turned by half a turn about
// either of its own sides' directions it is itself with the current going the other way. So a
// coil turned by t + 180 about Z has the field of the coil turned by t, and by t + 180 about X or
// Y the opposite field, in both models. The angles t + 180 lie between 135 and 225 degrees.
TEST(AngleInDegrees, HalfATurnMoreIsTheSameRectangle) {
  struct Case {
    long double rx, ry, rz;  // the coil turned by these
    long double sx, sy, sz;  // and by these, half a turn less about one axis
    long double sign;        // the second field against the first
  };
  const Case cases[] = {{0, 0, 170, 0, 0, -10, 1},   {0, 0, 224, 0, 0, 44, 1},
                        {0, 0, -150, 0, 0, 30, 1},   {150, 0, 0, -30, 0, 0, -1},
                        {-200, 0, 0, -20, 0, 0, -1}, {0, 200, 0, 0, 20, 0, -1},
                        {0, -136, 0, 0, 44, 0, -1}};
  const CoilSystem s = UnequalHighCoil();
  for (const Case& c : cases) {
    for (const FieldModel& model :
         {FieldModel{}, FieldModel{.winding = true, .radial = 3, .height = 2}}) {
      const PlacedSource turned(s, HighAloneTurned(s, c.rx, c.ry, c.rz), model);
      const PlacedSource less(s, HighAloneTurned(s, c.sx, c.sy, c.sz), model);
      for (const Vector3& p : kProbes) {
        const Vector3 a = turned.At(p[0], p[1], p[2]), b = less.At(p[0], p[1], p[2]);
        const long double size = std::hypot(a.x, a.y, a.z);
        ASSERT_GT(size, 0);
        EXPECT_LT(std::hypot(a.x - c.sign * b.x, a.y - c.sign * b.y, a.z - c.sign * b.z),
                  1E-15L * size)
            << c.rx << "," << c.ry << "," << c.rz << " at " << p[0] << "," << p[1] << "," << p[2]
            << " winding " << model.winding;
      }
    }
  }
}

}  // namespace
}  // namespace tessavar::analysis
