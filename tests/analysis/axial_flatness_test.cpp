// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/detail/axial_flatness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <vector>

#include "calc/field.h"
#include "tests/analysis/axial_differences.h"
#include "tests/analysis/axial_series_reference.h"
#include "tests/analysis/loop_layouts.h"

namespace tessavar::analysis {
namespace {

using tessavar::testing::OnAxis;

// Loops of unequal sides, one off the plane z = 0, so that every order of the series is non-zero
// and a swapped side or sign shows.
const std::vector<RectangleLoop> kUnequalLoops = {
    OnAxis(0.9L, 1.3L, -0.41L, 120), OnAxis(1.0L, 0.7L, 0.05L, 60), OnAxis(1.2L, 1.1L, 0.47L, 230)};

// The same loops as the window's model, whose field is the closed form of the straight sides.
CoilSystem AsCoilSystem(const std::vector<RectangleLoop>& loops) {
  CoilSystem s;
  for (CoilIndex k : kCoils) {
    const RectangleLoop& loop = loops[k + 1];
    s.am[k] = loop.a;
    s.bm[k] = loop.b;
    s.zCoil(k) = loop.centre.z;
    s.N[k] = loop.turns;
  }
  s.I = 1;
  return s;
}

TEST(AxialField, ValueMatchesTheStraightSideClosedForm) {
  const CoilSystem s = AsCoilSystem(kUnequalLoops);
  const AxialJet jet = AxialField(kUnequalLoops, 1);
  EXPECT_NEAR(jet.c[0], BSystemZ(s, 0, 0, 0, 1), 1E-15L * std::fabs(jet.c[0]));
}

// The derivatives against 9-point central differences of the straight-side closed form.
TEST(AxialField, DerivativesMatchDifferencesOfTheClosedForm) {
  const CoilSystem s = AsCoilSystem(kUnequalLoops);
  const AxialJet jet = AxialField(kUnequalLoops, 1);
  const std::array<long double, 4> differences = fixtures::DifferencedAxialDerivatives(s, 1);
  long double factorial = 1;
  for (int order = 1; order <= 4; ++order) {
    factorial *= order;
    const long double difference = differences[order - 1];
    const long double derivative = factorial * jet.c[order];
    EXPECT_NEAR(derivative, difference, 1E-6L * std::fabs(jet.c[0]) + 1E-6L * std::fabs(derivative))
        << "order " << order;
  }
}

// A published optimum: the parameters of a family of ideal loops (sides 1) that makes the
// lowest axial derivatives vanish.
struct PublishedOptimum {
  const char* name;
  LoopModel model;
  std::vector<double> start, lower, upper;
  bool symmetric;
  std::vector<double> expected;  // the published values of the parameters
  std::vector<double> tolerance;
  // The orders the parameters null, by hand: the lowest even ones of a symmetric family.
  std::vector<int> orders;
};

void PrintTo(const PublishedOptimum& c, std::ostream* os) {
  *os << c.name;
}

class PublishedFlatOptima : public ::testing::TestWithParam<PublishedOptimum> {};

TEST_P(PublishedFlatOptima, SolverReachesThem) {
  const PublishedOptimum& c = GetParam();
  ASSERT_EQ(FlatOrders(c.symmetric, static_cast<int>(c.start.size())), c.orders);
  const FlatSolution solution = SolveFlat(c.model, c.start, c.lower, c.upper, c.orders, 1);
  ASSERT_TRUE(solution.converged) << solution.stopReason;
  for (size_t i = 0; i < c.expected.size(); ++i)
    EXPECT_NEAR(solution.x[i], c.expected[i], c.tolerance[i]) << "parameter " << i;
}

INSTANTIATE_TEST_SUITE_P(IdealSquares, PublishedFlatOptima,
                         ::testing::Values(
                             // Three equal squares, outer ones at +-d carrying w times the central
                             // ampere-turns: d = 0.410558 x side, w = 1.95009.
                             PublishedOptimum{"ThreeSquares",
                                              [](std::span<const double> x) {
                                                return std::vector<RectangleLoop>{
                                                    OnAxis(1, 1, -x[0], x[1]), OnAxis(1, 1, 0, 1),
                                                    OnAxis(1, 1, x[0], x[1])};
                                              },
                                              {0.3, 1.2},
                                              {0.1, 0.2},
                                              {0.9, 5},
                                              true,
                                              {0.410558, 1.95009},
                                              {1E-6, 1E-5},
                                              {2, 4}},
                             // A square Helmholtz pair at +-d: spacing 2 d = 0.5445 x side.
                             PublishedOptimum{"HelmholtzPair",
                                              [](std::span<const double> x) {
                                                return std::vector<RectangleLoop>{
                                                    OnAxis(1, 1, -x[0] / 2, 1),
                                                    OnAxis(1, 1, x[0] / 2, 1)};
                                              },
                                              {0.8},
                                              {0.1},
                                              {2},
                                              true,
                                              {0.5445},
                                              {5E-5},
                                              {2}}),
                         [](const ::testing::TestParamInfo<PublishedOptimum>& info) {
                           return info.param.name;
                         });

TEST(SolveFlat, InvalidCandidatesAreNeverTheAnswer) {
  // The same Helmholtz pair, with every spacing below 0.6 declared invalid: the root at 0.5445 is
  // outside, so the solver must not report it, nor any invalid point.
  const LoopModel model = [](std::span<const double> x) {
    if (x[0] < 0.6)
      return std::vector<RectangleLoop>{};
    return std::vector<RectangleLoop>{OnAxis(1, 1, -x[0] / 2, 1), OnAxis(1, 1, x[0] / 2, 1)};
  };
  const std::vector<int> orders = FlatOrders(true, 1);
  const FlatSolution solution = SolveFlat(model, {0.9}, {0.1}, {2}, orders, 1);
  EXPECT_FALSE(solution.converged);
  EXPECT_GE(solution.x[0], 0.6);
}

// The series against mpmath's Taylor series of the straight sides' field (a committed
// reference), to the last digits of 80 bits: the ratios c[k] / c[0] are the residuals at the
// length scale 1, and at another scale L they grow as L^k. The mirror pair's odd terms vanish.
TEST(AxialField, SeriesMatchesMpmathToEightyBits) {
  for (const AxialSeriesReference& r : kAxialSeries) {
    const AxialJet jet = AxialField(r.loops, 1.3L);
    long double scale = 1;
    for (int order = 1; order <= 4; ++order) {
      const long double want = r.ratios[order - 1];
      EXPECT_LE(std::fabs(FlatnessResidual(jet, order, 1) - want), 1E-17L * (1 + std::fabs(want)))
          << r.name << " order " << order;
      scale *= 0.8L;
      EXPECT_LE(std::fabs(FlatnessResidual(jet, order, 0.8L) - want * scale),
                1E-17L * (1 + std::fabs(want)))
          << r.name << " order " << order;
    }
  }
}

}  // namespace
}  // namespace tessavar::analysis
