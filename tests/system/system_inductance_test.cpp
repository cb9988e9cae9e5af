// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The inductances of a system: a three-coil design's are its CoilInductances; parallel coils in
// any frame the closed form's; coils at right angles or turned agree with Neumann integrals by
// mpmath (system_mutual_reference.py); orthogonal coils on one centre are uncoupled; the matrix
// is symmetric and positive definite; the circuits sum their blocks.
#include "analysis/system/system_inductance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "analysis/coupling/inductance.h"
#include "analysis/system/system_contact.h"
#include "analysis/system/system_of_design.h"
#include "tests/analysis/design_fixtures.h"
#include "tests/system/system_mutual_reference.h"

namespace tessavar::analysis {
namespace {

constexpr CoilWinding kWinding{0.01L, 0.012L, 0.0008L, 1.72E-8L, 8890};

SystemCoil Coil(std::string name, std::string circuit, long double a, long double b,
                long double turns, const Vector3& centre, CoilPose pose = {}) {
  return SystemCoil{.name = std::move(name),
                    .circuit = std::move(circuit),
                    .a = a,
                    .b = b,
                    .turns = turns,
                    .centre = centre,
                    .pose = pose,
                    .winding = kWinding};
}

CoilPose PoseOf(const testing::ReferenceTurn& t) {
  if (t.pose == 'r')
    return CoilPose{.byAxis = false, .rotation = t.angles};
  return CoilPose{.axis = t.pose};
}

long double Relative(long double actual, long double expected) {
  return std::fabs(actual - expected) / std::fabs(expected);
}

TEST(SystemInductance, ADesignsSystemGivesItsCoilInductancesBitForBit) {
  CoilSystem s;
  testing::SetWinding(s, LOW, 0.50L, 0.56L, 0.61L, 0.04L, -0.26L, 180);
  testing::SetWinding(s, CENTER, 0.60L, 0.66L, 0.70L, 0.05L, 0, 100);
  testing::SetWinding(s, HIGH, 0.48L, 0.55L, 0.58L, 0.03L, 0.29L, 190);
  s.D = {{0.001L, 0.001L, 0.001L}};
  s.Roe = {{1.7E-8L, 1.7E-8L, 1.7E-8L}};
  const InductanceMatrix want = CoilInductances(s);
  const SquareMatrix got = SystemCoilInductances(SystemOfDesign(s));
  ASSERT_EQ(got.size(), 3u);
  for (CoilIndex k : kCoils)
    for (CoilIndex l : kCoils)
      EXPECT_EQ(got[CoilSlot(k)][CoilSlot(l)], want.at(k, l)) << CoilName(k) << CoilName(l);
}

// Two parallel coils of unequal sides, offset across their axis, one wound the other way: in
// the system's frame the closed form, N1 N2 M; on axis x or y (Neumann's integral of the turned
// loops) the same figures in the relabelled frame, to its accuracy.
TEST(SystemInductance, ParallelCoilsInEveryAxisAgreeWithTheClosedForm) {
  const long double single =
      MutualInductance({.a = 0.9L, .b = 0.6L, .centre = {0, 0, 0}},
                       {.a = 0.7L, .b = 0.8L, .centre = {0.05L, -0.1L, 0.35L}});
  const long double want = 30 * -12.5L * single;
  for (char axis : {'z', 'x', 'y'}) {
    // The offset (0.05, -0.1, 0.35) in the coils' own frame, into the system's.
    const Matrix3 r = RotationOf(CoilPose{.axis = axis});
    const Vector3 offset = Times(r, {0.05L, -0.1L, 0.35L});
    const Vector3 base = {0.2L, -0.3L, 0.1L};
    const System system{{{"I", 1}},
                        {Coil("A", "I", 0.9L, 0.6L, 30, base, {.axis = axis}),
                         Coil("B", "I", 0.7L, 0.8L, -12.5L, base + offset, {.axis = axis})}};
    const SquareMatrix m = SystemCoilInductances(system);
    const long double tolerance = axis == 'z' ? 1E-15L : 1E-11L;
    EXPECT_LT(Relative(m[0][1], want), tolerance) << axis;
    EXPECT_LT(Relative(m[1][0], want), tolerance) << axis;
    // The self-inductance turns with its coil unchanged.
    EXPECT_EQ(m[0][0], 900 * SelfInductanceOfTurn(0.9L, 0.6L, GmdOfRectangle(0.01L, 0.012L)));
  }
}

TEST(SystemInductance, TurnedCoilsAgreeWithNeumannIntegralsByMpmath) {
  for (const testing::SystemMutualCase& c : testing::kSystemMutualCases) {
    const System system{{{"P", 1}, {"Q", 2}},
                        {Coil("p", "P", c.p.a, c.p.b, 7, c.p.centre, PoseOf(c.p)),
                         Coil("q", "Q", c.q.a, c.q.b, -3, c.q.centre, PoseOf(c.q))}};
    const SquareMatrix m = SystemCoilInductances(system);
    EXPECT_LT(Relative(m[0][1], -21 * c.henry), 1E-11L) << c.name;
  }
}

// A coil on axis x or y (or turned so that its plane holds the z axis) and one on z about one
// centre are uncoupled by symmetry.
TEST(SystemInductance, OrthogonalCoilsOnOneCentreAreUncoupled) {
  const Vector3 centre = {0.1L, -0.2L, 0.3L};
  const CoilPose poses[] = {{.axis = 'x'},
                            {.axis = 'y'},
                            {.byAxis = false, .rotation = {90, 0, 0}},
                            {.byAxis = false, .rotation = {0, -90, 30}}};
  for (const CoilPose& pose : poses) {
    const System system{
        {{"I", 1}},
        {Coil("Z", "I", 1, 0.8L, 20, centre), Coil("T", "I", 0.9L, 0.7L, 15, centre, pose)}};
    const SquareMatrix m = SystemCoilInductances(system);
    EXPECT_LT(std::fabs(m[0][1]), 1E-13L * std::sqrt(m[0][0] * m[1][1]))
        << pose.axis << pose.rotation[0];
  }
  // Mirrored in the z coil's plane each coil above is itself with its current (the z coil) or
  // against it (the other), so M = -M. Shifted out of that plane, they couple.
  const System shifted{
      {{"I", 1}},
      {Coil("Z", "I", 1, 0.8L, 20, centre),
       Coil("X", "I", 0.9L, 0.7L, 15, centre + Vector3{0.2L, 0.1L, 0.15L}, {.axis = 'x'})}};
  const SquareMatrix m = SystemCoilInductances(shifted);
  EXPECT_GT(std::fabs(m[0][1]), 1E-3L * std::sqrt(m[0][0] * m[1][1]));
}

// Cholesky's factorisation exists exactly for a symmetric positive definite matrix.
bool PositiveDefinite(SquareMatrix m) {
  const std::size_t n = m.size();
  for (std::size_t j = 0; j < n; ++j) {
    for (std::size_t k = 0; k < j; ++k)
      m[j][j] -= m[j][k] * m[j][k];
    if (!(m[j][j] > 0))
      return false;
    m[j][j] = std::sqrt(m[j][j]);
    for (std::size_t i = j + 1; i < n; ++i) {
      for (std::size_t k = 0; k < j; ++k)
        m[i][j] -= m[i][k] * m[j][k];
      m[i][j] /= m[j][j];
    }
  }
  return true;
}

TEST(SystemInductance, TheMatrixOfRandomWindingsIsSymmetricAndPositiveDefinite) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<long double> side(0.2L, 1.2L), shift(-0.7L, 0.7L),
      angle(-180, 180), turns(-60, 60);
  int systems = 0;
  for (int trial = 0; systems < 12 && trial < 400; ++trial) {
    System system{{{"A", 1}, {"B", -2}}, {}};
    const int coils = 2 + trial % 7;
    for (int k = 0; k < coils; ++k) {
      CoilPose pose;
      if (k % 4 == 1)
        pose.axis = 'x';
      else if (k % 4 == 2)
        pose.axis = 'y';
      else if (k % 4 == 3)
        pose = {.byAxis = false, .rotation = {angle(random), angle(random), angle(random)}};
      system.coils.push_back(Coil("C" + std::to_string(k), k % 2 ? "A" : "B", side(random),
                                  side(random), turns(random),
                                  {shift(random), shift(random), shift(random)}, pose));
    }
    if (SystemCoilsThatMeet(system))
      continue;
    ++systems;
    const SquareMatrix m = SystemCoilInductances(system);
    EXPECT_TRUE(PositiveDefinite(m)) << "trial " << trial;
    // The coils in the other order: every mutual inductance integrated the other way round.
    System reversed = system;
    std::reverse(reversed.coils.begin(), reversed.coils.end());
    const SquareMatrix r = SystemCoilInductances(reversed);
    const std::size_t n = m.size();
    for (std::size_t k = 0; k < n; ++k) {
      for (std::size_t l = 0; l < n; ++l) {
        EXPECT_NEAR(r[n - 1 - k][n - 1 - l], m[k][l], 1E-12L * std::sqrt(m[k][k] * m[l][l]))
            << "trial " << trial << " coils " << k << ", " << l;
      }
    }
  }
  EXPECT_EQ(systems, 12);
}

TEST(SystemInductance, CodataConstantsScaleEveryTerm) {
  System system{{{"I", 1}},
                {Coil("A", "I", 1, 0.7L, 10, {0, 0, 0}),
                 Coil("B", "I", 0.8L, 0.8L, 12, {0.1L, 0.3L, 0.2L}, {.axis = 'y'})}};
  const SquareMatrix window = SystemCoilInductances(system);
  system.mu0 = MagneticConstant::kCodata2018;
  const SquareMatrix codata = SystemCoilInductances(system);
  const long double ratio = 1.25663706212E-6L / (4 * std::numbers::pi_v<long double>) / 1E-7L;
  for (int k = 0; k < 2; ++k)
    for (int l = 0; l < 2; ++l)
      EXPECT_LT(Relative(codata[k][l], window[k][l] * ratio), 1E-17L);
  EXPECT_EQ(ReportSystemInductance(system).mu0, MagneticConstant::kCodata2018);
}

// Two circuits: Z of two coils wound opposite ways, X of one on axis x.
System TwoCircuits() {
  return System{{{"Z", 1.5L}, {"X", -0.4L}},
                {Coil("Z1", "Z", 1, 0.9L, 26, {0, 0, -0.25L}),
                 Coil("X1", "X", 1.1L, 1.05L, 31, {0.3L, 0.05L, 0}, {.axis = 'x'}),
                 Coil("Z2", "Z", 0.95L, 0.9L, -11, {0.02L, 0, 0.3L})}};
}

TEST(SystemInductance, EachCircuitSumsTheBlockOfItsCoils) {
  const System system = TwoCircuits();
  const SystemInductanceReport r = ReportSystemInductance(system);
  const SquareMatrix& m = r.matrix;
  ASSERT_EQ(r.circuits.size(), 2u);
  EXPECT_EQ(r.coils, (std::vector<std::string>{"Z1", "X1", "Z2"}));
  const long double selfZ = m[0][0] + m[2][2] + 2 * m[0][2];
  EXPECT_LT(Relative(r.circuits[0].self, selfZ), 1E-17L);
  EXPECT_EQ(r.circuits[1].self, m[1][1]);
  EXPECT_LT(Relative(r.circuitMatrix[0][1], m[1][0] + m[1][2]), 1E-17L);
  EXPECT_EQ(r.circuitMatrix[0][1], r.circuitMatrix[1][0]);
  // R by hand: resistivity |N| 2 (a + b) / (pi D^2 / 4), the window's pi.
  const long double section = 3.1415926L * 0.0008L * 0.0008L / 4;
  const long double rZ = 1.72E-8L * (26 * 3.8L + 11 * 3.7L) / section;
  const long double rX = 1.72E-8L * 31 * 4.3L / section;
  EXPECT_LT(Relative(r.circuits[0].resistance, rZ), 1E-17L);
  EXPECT_LT(Relative(r.circuits[1].resistance, rX), 1E-17L);
  EXPECT_LT(Relative(r.circuits[0].timeConstant, selfZ / rZ), 1E-17L);
  EXPECT_EQ(r.circuits[1].name, "X");
}

TEST(SystemInductance, ACoilWithoutWindingIsRefusedByName) {
  System system = TwoCircuits();
  system.coils[1].winding.reset();
  try {
    SystemCoilInductances(system);
    ADD_FAILURE() << "no refusal";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "the coil 'X1' has no winding: its self-inductance needs the section of "
                 "its winding");
  }
}

}  // namespace
}  // namespace tessavar::analysis
