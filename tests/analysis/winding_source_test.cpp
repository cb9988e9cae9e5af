// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/winding_source.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <string>

#include "calc/validation.h"
#include "calc/winding.h"
#include "design_fixtures.h"
#include "tests/analysis/default_design.h"
#include "winding_reference.h"

namespace tessavar::testing {

void PrintTo(const WindingFieldCase& c, std::ostream* os) {
  *os << c.name;
}

namespace {

using analysis::ThinTurnSource;
using analysis::WindingSource;

long double Modulus(const Vector3& b) {
  return std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
}

long double Difference(const Vector3& p, const Vector3& q) {
  return Modulus({p.x - q.x, p.y - q.y, p.z - q.z});
}

// The coil of winding_reference.py as CENTER; LOW and HIGH carry no turns.
CoilSystem ThickCoilSystem() {
  CoilSystem s;
  const ThickCoil& c = kThickCoil;
  SetWinding(s, LOW, 0.1L, 0.2L, 0.3L, 0.01L, -2, 0);
  SetWinding(s, CENTER, c.a1, c.a2, c.b2, c.H, c.z, c.N);
  SetWinding(s, HIGH, 0.1L, 0.2L, 0.3L, 0.01L, 2, 0);
  s.I = c.I;
  return s;
}

std::string RowName(const char* name) {
  std::string out;
  for (const char* c = name; *c; ++c)
    out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return out;
}

class WindingFieldTest : public ::testing::TestWithParam<WindingFieldCase> {};

// A fine grid against the quadrature over the cross-section, a few centimetres from the winding.
TEST_P(WindingFieldTest, MatchesQuadratureOverTheCrossSection) {
  const WindingFieldCase& c = GetParam();
  const WindingSource source(ThickCoilSystem(), 32, 32);
  EXPECT_LT(Difference(source.At(c.x, c.y, c.z), c.b) / Modulus(c.b), 1E-13L);
}

INSTANTIATE_TEST_SUITE_P(NearTheCoil, WindingFieldTest, ::testing::ValuesIn(kWindingFieldCases),
                         [](const auto& info) { return RowName(info.param.name); });

TEST(WindingSource, DefaultGridReachesItsAccuracyInTheHole) {
  const WindingFieldCase& centre = kWindingFieldCases.back();
  const WindingSource source(ThickCoilSystem());
  EXPECT_LT(Difference(source.At(centre.x, centre.y, centre.z), centre.b) / Modulus(centre.b),
            1E-9L);
  EXPECT_LT(source.RelativeErrorEstimate(), 1E-9L);
  // The thin turn misses the thickness by far more.
  EXPECT_GT(Difference(ThinTurnSource(ThickCoilSystem()).At(0, 0, 0), centre.b) / Modulus(centre.b),
            1E-4L);
}

// The default grid against the quadrature over the three windings, at the centre.
TEST(WindingSource, DefaultGridReachesItsAccuracyOnTheDesigns) {
  for (auto [merritt, B0] : {std::pair{false, kDefaultWindingB0}, {true, kMerrittWindingB0}}) {
    const CoilSystem s = fixtures::DefaultDesign(merritt).system;
    const WindingSource source(s);
    EXPECT_LT(std::fabs(source.At(0, 0, 0).z - B0) / B0, 1E-9L)
        << (merritt ? "Merritt" : "default");
    EXPECT_LT(source.RelativeErrorEstimate(), 1E-9L);
    // The window's thin turns differ by far more than that.
    EXPECT_GT(std::fabs(ThinTurnSource(s).At(0, 0, 0).z - B0) / B0, 1E-5L);
  }
}

// Three unequal coils whose windings all shrink by `scale` in thickness and height around the
// same mean turns.
CoilSystem ShrunkWindings(long double scale) {
  CoilSystem s;
  auto set = [&](CoilIndex k, long double am, long double bm, long double t, long double H,
                 long double z, long double N) {
    SetWinding(s, k, am - t * scale, am + t * scale, bm + t * scale, H * scale, z, N);
  };
  set(LOW, 0.6L, 0.45L, 0.02L, 0.05L, -0.3L, 120);
  set(CENTER, 0.5L, 0.7L, 0.03L, 0.04L, 0.05L, 80);
  set(HIGH, 0.8L, 0.3L, 0.01L, 0.06L, 0.35L, 200);
  s.I = 2.5L;
  return s;
}

// The difference from the mean turns falls with the square of the winding's size: the
// filaments lie symmetrically around the mean turn, so the first-order terms cancel.
TEST(WindingSource, TendsToTheThinTurnAsTheWindingShrinks) {
  const long double points[][3] = {{0, 0, 0}, {0.1L, -0.05L, 0.2L}, {-0.2L, 0.1L, -0.1L}};
  for (const auto& p : points) {
    long double previous = 0;
    for (long double scale : {1.0L, 0.1L, 0.01L}) {
      const CoilSystem s = ShrunkWindings(scale);
      const Vector3 thin = ThinTurnSource(s).At(p[0], p[1], p[2]);
      const long double difference =
          Difference(WindingSource(s, 4, 4).At(p[0], p[1], p[2]), thin) / Modulus(thin);
      if (scale == 1)
        EXPECT_GT(difference, 1E-5L);
      else
        EXPECT_NEAR(difference / previous, 0.01L, 0.002L) << "at scale " << scale;
      previous = difference;
    }
  }
}

// Ampere's law along the Z axis closed at infinity: the integral of Bz over the whole axis is
// mu0 times the ampere-turns linked, whatever their distribution. z = tan(theta) maps the axis
// onto (-pi/2, pi/2), where Simpson's rule integrates Bz sec^2(theta).
long double AxisIntegral(const WindingSource& source) {
  constexpr int intervals = 6000;
  const long double h = std::numbers::pi_v<long double> / intervals;
  long double sum = 0;
  for (int i = 1; i < intervals; ++i) {
    const long double theta = -std::numbers::pi_v<long double> / 2 + i * h;
    const long double c = std::cos(theta);
    sum += (i % 2 == 1 ? 4 : 2) * source.At(0, 0, std::tan(theta)).z / (c * c);
  }
  return sum * h / 3;
}

TEST(WindingSource, ConservesTheAmpereTurns) {
  const CoilSystem s = ShrunkWindings(1);
  const long double ampereTurns = (120 + 80 + 200) * 2.5L;
  // The field's factor is mu0 / 4 pi = 1.25663704E-6 / 12.5663704 = 1E-7, so the line integral
  // comes out as 4 pi 1E-7 with the true pi, which is 1.7E-8 more than the decimal mu0.
  const long double mu0 = 4 * std::numbers::pi_v<long double> * 1E-7L;
  for (auto [radial, height] : {std::pair{5, 5}, {2, 7}, {9, 3}}) {
    const long double integral = AxisIntegral(WindingSource(s, radial, height));
    EXPECT_NEAR(integral / (mu0 * ampereTurns), 1, 1E-12L) << radial << "x" << height;
  }
}

TEST(WindingSource, NamesItsGrid) {
  EXPECT_EQ(WindingSource(ShrunkWindings(1), 3, 7).ModelName(), "winding=3x7");
  EXPECT_EQ(WindingSource(ShrunkWindings(1)).ModelName(), "winding=6x6");
}

TEST(WindingSource, RefusesAGridOfNoNodesOrTooMany) {
  const CoilSystem s = ShrunkWindings(1);
  for (auto [radial, height] : {std::pair{0, 6}, {6, 0}, {-1, 6}, {65, 6}, {6, 65}})
    EXPECT_THROW(WindingSource(s, radial, height), std::invalid_argument)
        << radial << "x" << height;
  EXPECT_NO_THROW(WindingSource(s, 64, 1));
}

}  // namespace
}  // namespace tessavar::testing
