// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The closed forms of a loop's field and gradient on and near the lines of its sides beyond the
// corners, where a side's two end cosines are alike and their difference cancels (on the line it
// is 0 / 0), against the committed mpmath Biot-Savart quadrature of beyond_corner_reference.py:
// each side, both ends, both ways across the line and along Z, 2^-10 to 2^-40 m from it and on
// it, both signs of the current, in the loop's own frame and turned into others. The turns are
// exact (their matrices hold 0 and +-1), so the expected values turn exactly too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "analysis/field/placed_source.h"
#include "beyond_corner_reference.h"

namespace tessavar::analysis {
namespace {

// Each form is a few dozen roundings of 80-bit values, and the quadrature is good to 35 digits:
// within 16 ulps of the largest component. The cancelling difference lost eps s^2 / rho^2 of it,
// s = 1/8 m being the distance beyond the corner and rho the distance from the line: 2^14 ulps at
// 2^-10 m, every bit at 2^-40 m, and 0 / 0 on the line.
constexpr long double kTolerance = 16 * 1.0842021724855044340E-19L;

struct Orientation {
  const char* name;
  Matrix3 rotation;
  Vector3 centre;
};

std::ostream& operator<<(std::ostream& out, const Orientation& o) {
  return out << o.name;
}

// The loop's frame, then turned by a quarter about Z, upside down (its current reversed as seen
// from the system's +Z) and stood upright in the YZ plane, each about a shifted centre.
const Orientation kOrientations[] = {
    {"own_frame", kIdentity, {0, 0, 0}},
    {"quarter_turn_about_z", {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, {0.25L, -0.125L, 0.5L}},
    {"upside_down", {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, {-0.125L, 0.375L, -0.25L}},
    {"upright_in_yz", {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, {0.5L, 0.25L, 0.125L}},
};

long double Largest(const Vector3& v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

long double Largest(const Matrix3& m) {
  return std::max({Largest(m[0]), Largest(m[1]), Largest(m[2])});
}

class BeyondCornerTest : public testing::TestWithParam<Orientation> {};

TEST_P(BeyondCornerTest, FieldAndGradientMatchBiotSavart) {
  const Orientation& o = GetParam();
  const RectangleLoop loop{.a = kBeyondCornerA,
                           .b = kBeyondCornerB,
                           .turns = kBeyondCornerTurns,
                           .centre = o.centre,
                           .rotation = o.rotation,
                           .turned = !IsIdentity(o.rotation)};
  for (const BeyondCornerPoint& r : kBeyondCornerPoints) {
    const Vector3 local{r.x, r.y, r.z};
    const Vector3 p = Times(o.rotation, local) + o.centre;
    const Vector3 b = LoopInduction(loop, p, r.I);
    const Vector3 expected = Times(o.rotation, {r.b[0], r.b[1], r.b[2]});
    const Matrix3 g = LoopGradient(loop, p, r.I);
    const Matrix3 localGradient = {{{r.gradient[0][0], r.gradient[0][1], r.gradient[0][2]},
                                    {r.gradient[1][0], r.gradient[1][1], r.gradient[1][2]},
                                    {r.gradient[2][0], r.gradient[2][1], r.gradient[2][2]}}};
    const Matrix3 expectedGradient =
        Product(o.rotation, Product(localGradient, Transposed(o.rotation)));
    const long double bTolerance = kTolerance * Largest(expected);
    const long double gTolerance = kTolerance * Largest(expectedGradient);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b[i], expected[i], bTolerance)
          << "B"
          << "xyz"[i] << " at (" << r.x << ", " << r.y << ", " << r.z << ")";
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(g[i][j], expectedGradient[i][j], gTolerance)
            << "dB"
            << "xyz"[i] << "/d"
            << "xyz"[j] << " at (" << r.x << ", " << r.y << ", " << r.z << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Orientations, BeyondCornerTest, testing::ValuesIn(kOrientations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessavar::analysis
