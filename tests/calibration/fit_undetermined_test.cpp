// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// What the data cannot see is named instead of given an absurd uncertainty, by the fit and by
// the plan alike: the turn of a square coil about its own axis measured on that axis, the
// gradient components that points on a line do not reach, the turns and the current of a
// circuit of one coil, of which only the product acts, a circuit never on. Everything else is still
// determined and within 3 sigma of the truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/calibration/campaign_fixtures.h"

namespace tessavar::testing {
namespace {

struct BlindCase {
  std::string name;
  BuiltSystem built;
  FreeKinds kinds;
  std::vector<std::string> coils;
  std::vector<std::vector<long double>> currents;
  std::vector<Vector3> points;
  std::vector<std::string> undetermined;
  // The combinations of the undetermined the data still see: one parameter of each is fitted.
  std::size_t combinations = 0;
};

// A square coil measured on its own axis, shifted and turned about it: the turn leaves the
// axial points where they are and the field there along the axis.
BlindCase SquareOnItsAxis() {
  System s{{{"A", 1.5L}},
           {SystemCoil{.name = "S",
                       .circuit = "A",
                       .a = 0.8L,
                       .b = 0.8L,
                       .turns = 10,
                       .centre = {0.02L, -0.01L, -0.05L}}}};
  BuiltSystem b{.nominal = s};
  b.coils = {{.shift = {1E-3L, -2E-3L, 1.5E-3L}, .turn = {0, 0, 0.7L}, .turns = 1.01L}};
  std::vector<Vector3> axis;
  for (int i = -4; i <= 4; ++i)
    axis.push_back({0.02L, -0.01L, -0.05L + 0.06L * i});
  return {"SquareCoilTurnAboutItsAxis",
          b,
          FreeKinds{.place = true, .turns = true},
          {},
          {{1.5L}, {-0.7L}},
          axis,
          {"S.rz"}};
}

// The coils off, the background measured along Z through the origin: Gxy acts nowhere on it,
// and Gxx and Gyy only as their sum.
BlindCase GradientOnALine() {
  System s{{{"A", 1}},
           {SystemCoil{.name = "S", .circuit = "A", .a = 0.8L, .b = 0.6L, .turns = 10}}};
  BuiltSystem b{.nominal = s};
  b.background = {20E-6L, -10E-6L, 40E-6L};
  b.gradient = {0.8E-6L, -0.6E-6L, 0.5E-6L, -0.8E-6L, 0.9E-6L};  // Gxx + Gyy = 0
  std::vector<Vector3> line;
  for (int i = -4; i <= 4; ++i)
    line.push_back({0, 0, 0.05L * i});
  return {"GradientOnALine", b,    FreeKinds{.background = true, .gradient = true},  {},
          {{0}, {0}},        line, {"gradient.Gxx", "gradient.Gxy", "gradient.Gyy"}, 1};
}

// U alone on circuit A: its turns factor and A's current factor act only as their product; on
// circuit B, W's fixed turns separate V's turns from B's current.
BlindCase OneCoilCircuit() {
  System s{
      {{"A", 1.2L}, {"B", -0.9L}},
      {SystemCoil{
           .name = "U", .circuit = "A", .a = 0.8L, .b = 0.6L, .turns = 10, .centre = {0, 0, -0.2L}},
       SystemCoil{.name = "V",
                  .circuit = "B",
                  .a = 0.7L,
                  .b = 0.9L,
                  .turns = -12,
                  .centre = {0.25L, 0, 0.05L},
                  .pose = {.axis = 'x'}},
       SystemCoil{.name = "W",
                  .circuit = "B",
                  .a = 0.7L,
                  .b = 0.9L,
                  .turns = -12,
                  .centre = {-0.25L, 0, 0.05L},
                  .pose = {.axis = 'x'}}}};
  BuiltSystem b{.nominal = s};
  // The product of U's factors is 1, so that holding both at 1 still fits.
  b.coils = {{.turns = 1.02L}, {.turns = 0.985L}, {}};
  b.currents = {1 / 1.02L, 1.006L};
  return {"OneCoilCircuitTurnsAndCurrent",
          b,
          FreeKinds{.turns = true, .current = true},
          {"U", "V"},
          {{1.2L, 0}, {0, -0.9L}, {1.2L, -0.9L}},
          Grid({3, 3, 3}, {0.1L, 0.1L, 0.1L}),
          {"U.turns", "A.current"},
          1};
}

// Circuit B is never on: its current factor and the places of its coils act in no set.
BlindCase CircuitNeverOn() {
  BlindCase c = OneCoilCircuit();
  c.name = "CircuitNeverOn";
  c.built.coils = {{.shift = {1E-3L, -0.5E-3L, 2E-3L}}};
  c.kinds = FreeKinds{.shift = true, .current = true, .background = true};
  c.coils = {};
  c.currents = {{0, 0}, {1.2L, 0}, {-0.6L, 0}};
  c.undetermined = {"V.dx", "V.dy", "V.dz", "W.dx", "W.dy", "W.dz", "B.current"};
  c.combinations = 0;
  return c;
}

std::vector<MeasurementSet> MeasureCase(const BlindCase& c, long double noise, int seed) {
  std::mt19937_64 random(seed);
  return Measure(c.built, c.currents, c.points, noise, noise, &random);
}

class FitUndetermined : public ::testing::TestWithParam<BlindCase> {};

TEST_P(FitUndetermined, TheFitNamesWhatTheDataCannotSeeAndDeterminesTheRest) {
  const BlindCase& c = GetParam();
  constexpr long double kNoise = 10E-9L;
  const CalibrationProblem problem{.system = c.built.nominal,
                                   .sets = MeasureCase(c, kNoise, 5),
                                   .kinds = c.kinds,
                                   .coils = c.coils};
  const FitReport r = analysis::FitSystem(problem);
  ASSERT_TRUE(r.converged) << r.solverMessage;
  std::vector<std::string> undetermined = r.undetermined, expected = c.undetermined;
  std::ranges::sort(undetermined);
  std::ranges::sort(expected);
  EXPECT_EQ(undetermined, expected);
  const std::size_t n = r.parameters.size();
  ASSERT_EQ(r.covariance.size(), n * n);
  std::size_t moved = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const FittedParameter& p = r.parameters[k];
    const bool blind = std::ranges::count(c.undetermined, p.parameter.Label()) > 0;
    if (blind) {
      EXPECT_FALSE(p.uncertainty.has_value()) << p.parameter.Label();
      // Held, or carrying a combination.
      moved += p.value != p.parameter.nominal;
      for (std::size_t m = 0; m < n; ++m) {
        EXPECT_EQ(r.covariance[k * n + m], 0);
        EXPECT_EQ(r.covariance[m * n + k], 0);
      }
    } else {
      ASSERT_TRUE(p.uncertainty.has_value()) << p.parameter.Label();
      EXPECT_LT(*p.uncertainty, p.parameter.scale) << p.parameter.Label();
      EXPECT_NEAR(p.value, c.built.ValueOf(p.parameter), 3 * *p.uncertainty) << p.parameter.Label();
    }
  }
  EXPECT_EQ(moved, c.combinations);
  EXPECT_EQ(r.degreesOfFreedom, r.values - (n - c.undetermined.size() + c.combinations));
  // What is held still lets the rest fit the data to their noise.
  EXPECT_FALSE(r.sigma.rescaled) << r.sigma.reducedChi2;

  // The plan of the same points names the same parameters.
  const analysis::PlanReport plan = analysis::PlanCampaign(problem);
  std::vector<std::string> planned = plan.undetermined;
  std::ranges::sort(planned);
  EXPECT_EQ(planned, expected);
}

INSTANTIATE_TEST_SUITE_P(Campaigns, FitUndetermined,
                         ::testing::Values(SquareOnItsAxis(), GradientOnALine(), OneCoilCircuit(),
                                           CircuitNeverOn()),
                         [](const auto& info) { return info.param.name; });

// A sigma stated far too small (down to 1E-20 T) weighs every value up alike: what the data
// cannot see stays named (the rounding of the normal matrix in 80 bits grows with the weights,
// and must not pass for information), and every estimate stays a number.
TEST(FitUndetermined, ASigmaStatedFarTooSmallStillNamesWhatTheDataCannotSee) {
  for (const BlindCase& blind : {SquareOnItsAxis(), GradientOnALine()})
    for (const long double sigma : {1E-12L, 1E-14L, 1E-16L, 1E-18L, 1E-20L}) {
      BlindCase c = blind;
      // The turn about the axis held at 0 misses the built one only 2 mm off the axis, by
      // (2 mm / 0.4 m)^4 of the field there: without it the data are met exactly.
      if (!c.built.coils.empty())
        c.built.coils[0].turn = {};
      const CalibrationProblem problem{
          .system = c.built.nominal,
          .sets = Measure(c.built, c.currents, c.points, 0, sigma, nullptr),
          .kinds = c.kinds,
          .coils = c.coils};
      const FitReport r = analysis::FitSystem(problem);
      std::vector<std::string> undetermined = r.undetermined, expected = c.undetermined;
      std::ranges::sort(undetermined);
      std::ranges::sort(expected);
      EXPECT_EQ(undetermined, expected) << c.name << " at sigma " << sigma;
      EXPECT_TRUE(r.converged) << c.name << " at sigma " << sigma << ": " << r.solverMessage;
      for (const FittedParameter& p : r.parameters) {
        EXPECT_TRUE(std::isfinite(p.value)) << c.name << " " << p.parameter.Label();
        if (p.uncertainty)
          EXPECT_NEAR(p.value, c.built.ValueOf(p.parameter), 1E-9L * p.parameter.scale)
              << c.name << " " << p.parameter.Label() << " at sigma " << sigma;
      }
      std::vector<std::string> planned = analysis::PlanCampaign(problem).undetermined;
      std::ranges::sort(planned);
      EXPECT_EQ(planned, expected) << c.name << " at sigma " << sigma;
    }
}

// The data still see the combination of what they cannot tell apart: Gxx + Gyy on the line,
// the product of U's turns and A's current. With it away from its nominal value the fit must
// still reach it, so that the fitted system gives the field measured and the rest is not
// pulled off by a misfit: the residuals are the noise (no rescaling), the rest within 3 sigma.
TEST(FitUndetermined, TheCombinationTheDataSeeIsStillFitted) {
  BlindCase line = GradientOnALine();
  line.built.gradient[3] = -0.3E-6L;  // Gxx + Gyy = 0.5E-6 T/m
  BlindCase circuit = OneCoilCircuit();
  circuit.built.coils[0].turns = 1.03L;  // the product 1.03 / 1.02
  for (const BlindCase& c : {line, circuit}) {
    const FitReport r = analysis::FitSystem({.system = c.built.nominal,
                                             .sets = MeasureCase(c, 10E-9L, 5),
                                             .kinds = c.kinds,
                                             .coils = c.coils});
    EXPECT_FALSE(r.undetermined.empty()) << c.name;
    EXPECT_FALSE(r.sigma.rescaled) << c.name << ": chi^2 / dof " << r.sigma.reducedChi2;
    for (const FittedParameter& p : r.parameters)
      if (p.uncertainty)
        EXPECT_NEAR(p.value, c.built.ValueOf(p.parameter), 3 * *p.uncertainty)
            << c.name << " " << p.parameter.Label();
  }
  // The combination itself, from its carrier: the sum Gxx + Gyy, the product of the factors.
  auto value = [](const FitReport& r, const std::string& label) {
    for (const FittedParameter& p : r.parameters)
      if (p.parameter.Label() == label)
        return p.value;
    ADD_FAILURE() << label;
    return 0.0L;
  };
  const FitReport l = analysis::FitSystem(
      {.system = line.built.nominal, .sets = MeasureCase(line, 10E-9L, 5), .kinds = line.kinds});
  EXPECT_NEAR(value(l, "gradient.Gxx") + value(l, "gradient.Gyy"), 0.5E-6L, 0.02E-6L);
  const FitReport u = analysis::FitSystem({.system = circuit.built.nominal,
                                           .sets = MeasureCase(circuit, 10E-9L, 5),
                                           .kinds = circuit.kinds,
                                           .coils = circuit.coils});
  EXPECT_NEAR(value(u, "U.turns") * value(u, "A.current"), 1.03L / 1.02L, 1E-4L);
}

// Off the axis the same square coil's turn about it is seen: four-fold, but seen.
TEST(FitUndetermined, OffItsAxisTheSquareCoilsTurnIsDetermined) {
  BlindCase c = SquareOnItsAxis();
  c.points = Grid({3, 3, 3}, {0.15L, 0.15L, 0.15L}, {0.02L, -0.01L, -0.05L});
  const FitReport r = analysis::FitSystem({.system = c.built.nominal,
                                           .sets = MeasureCase(c, 10E-9L, 6),
                                           .kinds = c.kinds,
                                           .coils = c.coils});
  EXPECT_TRUE(r.undetermined.empty());
  const FittedParameter* rz = Find(r.parameters, "S.rz");
  ASSERT_TRUE(rz && rz->uncertainty);
  EXPECT_NEAR(rz->value, 0.7L, 3 * *rz->uncertainty);
}

}  // namespace
}  // namespace tessavar::testing
