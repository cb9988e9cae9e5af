// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/coupling/inductance.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "design_fixtures.h"
#include "mutual_reference.h"

namespace tessavar::testing {

void PrintTo(const MutualCase& c, std::ostream* os) {
  *os << c.name;
}

namespace {

using analysis::CoilInductances;
using analysis::DriveFiguresOf;
using analysis::GmdOfRectangle;
using analysis::GmdOfRoundWire;
using analysis::InductanceMatrix;
using analysis::MutualInductance;
using analysis::SelfInductanceOfTurn;

std::string RowName(const char* name) {
  std::string out;
  for (const char* c = name; *c; ++c)
    out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return out;
}

long double Relative(long double actual, long double expected) {
  return std::fabs(actual - expected) / std::fabs(expected);
}

// Neumann's integral by quadrature (tests/analysis/inductance_reference.py) against the closed
// form, each pair of loops both ways round: the mutual inductance is reciprocal.
class MutualInductanceTest : public ::testing::TestWithParam<MutualCase> {};

TEST_P(MutualInductanceTest, MatchesNeumannQuadrature) {
  const MutualCase& c = GetParam();
  EXPECT_LT(Relative(MutualInductance(c.p, c.q), c.henry), 1E-13L);
  EXPECT_LT(Relative(MutualInductance(c.q, c.p), c.henry), 1E-13L);
}

INSTANTIATE_TEST_SUITE_P(Loops, MutualInductanceTest, ::testing::ValuesIn(kMutualCases),
                         [](const auto& info) { return RowName(info.param.name); });

TEST(MutualInductance, TwoMetreSquaresHalfAMetreApart) {
  // The figure measured independently on this machine: 322.2788 nH.
  EXPECT_NEAR(MutualInductance({.a = 1, .b = 1}, {.a = 1, .b = 1, .centre = {0, 0, 0.5L}}) * 1E9L,
              322.2788L, 5E-5L);
}

TEST(MutualInductance, OverlappingCollinearSidesAreInfinite) {
  EXPECT_TRUE(std::isinf(
      MutualInductance({.a = 1, .b = 1}, {.a = 1, .b = 0.5L, .centre = {0.2L, 0.25L, 0}})));
}

TEST(GeometricMeanDistance, MaxwellsFiguresForSquareAndStrip) {
  // Maxwell: a square of side w has GMD 0.44705 w; a line segment of length w, w e^(-3/2); a
  // disc of radius r, 0.7788 r.
  EXPECT_NEAR(GmdOfRectangle(2, 2) / 2, 0.447049L, 1E-6L);
  EXPECT_NEAR(GmdOfRectangle(0.3L, 0.3E-7L) / 0.3L, std::exp(-1.5L), 1E-6L);
  EXPECT_NEAR(GmdOfRectangle(0.3E-7L, 0.3L) / 0.3L, std::exp(-1.5L), 1E-6L);
  EXPECT_NEAR(GmdOfRoundWire(1), 0.7788008L, 1E-7L);
}

struct RoundWireTurn {
  const char* name;
  long double a, b, radius;
};
void PrintTo(const RoundWireTurn& c, std::ostream* os) {
  *os << c.name;
}

// Rosa's closed form for a rectangle a x b of round wire of radius rho at low frequency (E. B.
// Rosa, "The self and mutual inductances of linear conductors", Bull. Bureau of Standards 4
// (1908) 301; F. W. Grover, "Inductance Calculations" (1946), the rectangle formula), in SI:
// L = mu0/pi [(a+b) ln(2ab/rho) - a ln(a+d) - b ln(b+d) - 7/4 (a+b) + 2 (d + rho)],
// d = sqrt(a^2 + b^2); for a square 2 mu0 a / pi [ln(a/rho) - 0.52401 + rho/a]. Its rho term
// is the arithmetic mean distance of the wire's section, where the method of geometric mean
// distances has its geometric mean distance rho e^(-1/4) = 0.7788 rho: the two differ by
// mu0/pi 2 (rho - 0.7788 rho) = 1.77E-7 rho H/m, and by O(rho^2 / a) beyond that.
constexpr long double kMeanDistanceTerm = 1.8E-7L;
long double RosaRectangle(long double a, long double b, long double rho) {
  const long double d = std::hypot(a, b);
  return 4E-7L * ((a + b) * std::log(2 * a * b / rho) - a * std::log(a + d) - b * std::log(b + d) -
                  1.75L * (a + b) + 2 * (d + rho));
}

class RoundWireTurnTest : public ::testing::TestWithParam<RoundWireTurn> {};

TEST_P(RoundWireTurnTest, MatchesRosasFormula) {
  const RoundWireTurn& c = GetParam();
  const long double L = SelfInductanceOfTurn(c.a, c.b, GmdOfRoundWire(c.radius));
  EXPECT_NEAR(L, RosaRectangle(c.a, c.b, c.radius), kMeanDistanceTerm * c.radius);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, RoundWireTurnTest,
    ::testing::Values(RoundWireTurn{"square_1m_wire_0_1mm", 1, 1, 1E-4L},
                      RoundWireTurn{"square_20cm_wire_5um", 0.2L, 0.2L, 5E-6L},
                      RoundWireTurn{"rectangle_1m_by_30cm_wire_10um", 1, 0.3L, 1E-5L},
                      RoundWireTurn{"rectangle_15cm_by_60cm_wire_10um", 0.15L, 0.6L, 1E-5L}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundWireTurn, SquareMatchesGroversSquareFormula) {
  const long double a = 0.5L, rho = 2E-5L;
  const long double grover =
      2 * 1.25663704E-6L * a / 3.1415926L * (std::log(a / rho) - 0.52401L + rho / a);
  // The constant 0.52401 is rounded to 5E-6, which is 2 mu0 a / pi 5E-6 = 2.5E-12 H here.
  EXPECT_NEAR(SelfInductanceOfTurn(a, a, GmdOfRoundWire(rho)), grover,
              kMeanDistanceTerm * rho + 2.5E-12L);
}

// The three coils of the window's default design: 1 m squares 1 m apart, N = 229.18 each.
CoilSystem DefaultWindings() {
  CoilSystem s;
  // N = H * 2 * (a2 - a1) * Lambda / (pi D^2) with H = 0.03, a2 - a1 = 0.02, Lambda = 0.6,
  // D = 1 mm.
  const long double N = 0.03L * 2 * 0.02L * 0.6L / (3.1415926L * 1E-6L);
  SetWinding(s, LOW, 0.99L, 1.01L, 1.01L, 0.03L, -1, N);
  SetWinding(s, CENTER, 0.99L, 1.01L, 1.01L, 0.03L, 0, N);
  SetWinding(s, HIGH, 0.99L, 1.01L, 1.01L, 0.03L, 1, N);
  return s;
}

const MutualCase& CaseNamed(const std::string& name) {
  for (const MutualCase& c : kMutualCases)
    if (name == c.name)
      return c;
  throw std::logic_error("no reference case " + name);
}

TEST(CoilInductances, MutualTermsAreTurnsTimesMeanTurnMutuals) {
  const CoilSystem s = DefaultWindings();
  const InductanceMatrix m = CoilInductances(s);
  const long double N2 = s.N[LOW] * s.N[LOW];
  const long double oneMetre = CaseNamed("squares 1 m, 1 m apart").henry * N2;
  const long double twoMetres = CaseNamed("squares 1 m, 2 m apart").henry * N2;
  for (auto [k, l, expected] :
       {std::tuple{LOW, CENTER, oneMetre}, {CENTER, HIGH, oneMetre}, {LOW, HIGH, twoMetres}}) {
    EXPECT_LT(Relative(m.at(k, l), expected), 1E-12L) << CoilName(k) << "-" << CoilName(l);
    EXPECT_EQ(m.at(k, l), m.at(l, k));
  }
}

// Rosa's formula for a rectangle A x B of rectangular section b x c (Grover 1946, the same
// source): L = mu0/pi [(A+B) ln(2AB/(b+c)) - A ln(A+d) - B ln(B+d) - (A+B)/2 + 2d + 0.447(b+c)],
// with the section's geometric mean distance approximated by 0.2235 (b + c), good to 0.1 % for a
// 1 : 3 section: the two agree within 1E-3.
long double RosaRectangularSection(long double A, long double B, long double b, long double c) {
  const long double d = std::hypot(A, B);
  return 4E-7L * ((A + B) * std::log(2 * A * B / (b + c)) - A * std::log(A + d) -
                  B * std::log(B + d) - (A + B) / 2 + 2 * d + 0.447L * (b + c));
}

TEST(CoilInductances, SelfTermsMatchRosasRectangularSection) {
  CoilSystem s = DefaultWindings();
  // An unequal coil: the mean turn 0.5 x 0.8 with a 3 cm x 5 cm section.
  SetWinding(s, HIGH, 0.47L, 0.53L, 0.83L, 0.05L, 1.2L, 150);
  const InductanceMatrix m = CoilInductances(s);
  EXPECT_LT(
      Relative(m.at(LOW, LOW), s.N[LOW] * s.N[LOW] * RosaRectangularSection(1, 1, 0.01L, 0.03L)),
      1E-3L);
  EXPECT_LT(
      Relative(m.at(HIGH, HIGH), 150 * 150 * RosaRectangularSection(0.5L, 0.8L, 0.03L, 0.05L)),
      1E-3L);
}

TEST(CoilInductances, SeriesAndDriveFigures) {
  CoilSystem s = DefaultWindings();
  s.R = 58.5L;
  s.I = -0.02L;
  InductanceMatrix m;
  m.henry = {{{1, 0.25L, 0.125L}, {0.25L, 2, 0.5L}, {0.125L, 0.5L, 3}}};
  EXPECT_EQ(m.Series(), 7.75L);
  const analysis::DriveFigures f = DriveFiguresOf(s, m);
  EXPECT_EQ(f.inductance, 7.75L);
  EXPECT_LT(Relative(f.timeConstant, 7.75L / 58.5L), 1E-18L);
  EXPECT_LT(Relative(f.energy, 0.5L * 7.75L * 0.0004L), 1E-18L);
}

}  // namespace
}  // namespace tessavar::testing
