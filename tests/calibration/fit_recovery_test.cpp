// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// A calibration recovers a known built system: six unequal coils (a != b) along Z, X and Y and
// one turned by angles, on three circuits with turns and currents of both signs, every coil
// shifted and turned off its place, turns and currents off by known factors, a background and
// its gradient, measured with the coils off, each circuit on and all on. Without noise the fit
// returns the truth to 1E-9 of each parameter's scale; with noise every parameter lies within
// 3 sigma of it, the residuals are the measured field less the fitted system's, and the fitted
// system gives the built system's field.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/calibration/campaign_fixtures.h"

namespace tessavar::testing {
namespace {

System Rig() {
  System s;
  s.circuits = {{"P", 1.5L}, {"Q", -0.8L}, {"R", 2.0L}};
  s.coils = {
      SystemCoil{.name = "Z1",
                 .circuit = "P",
                 .a = 0.9L,
                 .b = 0.7L,
                 .turns = 20,
                 .centre = {0, 0, -0.26L}},
      SystemCoil{.name = "Z2",
                 .circuit = "P",
                 .a = 0.85L,
                 .b = 0.75L,
                 .turns = 22,
                 .centre = {0.01L, 0, 0.24L}},
      SystemCoil{.name = "X1",
                 .circuit = "Q",
                 .a = 1.0L,
                 .b = 0.8L,
                 .turns = -15,
                 .centre = {-0.31L, 0, 0},
                 .pose = {.axis = 'x'}},
      SystemCoil{.name = "X2",
                 .circuit = "Q",
                 .a = 0.95L,
                 .b = 0.82L,
                 .turns = -14,
                 .centre = {0.3L, 0.01L, 0},
                 .pose = {.axis = 'x'}},
      SystemCoil{.name = "Y1",
                 .circuit = "R",
                 .a = 1.1L,
                 .b = 0.9L,
                 .turns = 12,
                 .centre = {0, -0.33L, 0.02L},
                 .pose = {.axis = 'y'}},
      // Its normal turned to about +Y and tilted off it.
      SystemCoil{.name = "T",
                 .circuit = "R",
                 .a = 0.6L,
                 .b = 0.5L,
                 .turns = 8,
                 .centre = {0.05L, 0.36L, 0.05L},
                 .pose = {.byAxis = false, .rotation = {-80, 15, 25}}},
  };
  return s;
}

// Off, each circuit on alone, and all on.
const std::vector<std::vector<long double>> kSets = {
    {0, 0, 0}, {1.5L, 0, 0}, {0, -0.8L, 0}, {0, 0, 2.0L}, {1.5L, -0.8L, 2.0L}};

// A box of unequal sides well inside every coil, 0.1 m or more from any wire.
std::vector<Vector3> RigPoints() {
  return Grid({4, 4, 4}, {0.15L, 0.12L, 0.14L});
}

struct RecoveryCase {
  std::string name;
  FreeKinds kinds;
  std::vector<std::string> coils;
  BuiltSystem built;
};

BuiltSystem PlacedRig() {
  BuiltSystem b{.nominal = Rig()};
  b.coils = {{{1.2E-3L, -0.8E-3L, 2.0E-3L}, {0.3L, -0.2L, 0.5L}},
             {{-0.5E-3L, 1.1E-3L, -1.4E-3L}, {-0.25L, 0.15L, -0.4L}},
             {{0.9E-3L, -1.3E-3L, 0.6E-3L}, {0.2L, 0.35L, -0.3L}},
             {{-1.5E-3L, 0.4E-3L, -0.7E-3L}, {-0.4L, -0.1L, 0.25L}},
             {{0.7E-3L, 1.6E-3L, -1.1E-3L}, {0.15L, -0.3L, 0.2L}},
             {{-0.6E-3L, -0.9E-3L, 1.3E-3L}, {0.5L, 0.2L, -0.35L}}};
  b.currents = {1.004L, 0.993L, 1.002L};
  b.background = {21E-6L, -4.5E-6L, 43E-6L};
  b.gradient = {1.2E-6L, -0.7E-6L, 0.4E-6L, -0.5E-6L, 0.9E-6L};
  return b;
}

// Turns factors on some coils of every circuit (the others hold the circuit's current factor).
BuiltSystem WoundRig() {
  BuiltSystem b{.nominal = Rig()};
  b.coils = {{},
             {.shift = {-0.5E-3L, 1.1E-3L, -1.4E-3L}, .turns = 0.985L},
             {.shift = {0.9E-3L, -1.3E-3L, 0.6E-3L}, .turns = 1.012L},
             {},
             {},
             {.shift = {-0.6E-3L, -0.9E-3L, 1.3E-3L}, .turns = 0.97L}};
  b.currents = {1.003L, 0.996L, 1.0015L};
  b.background = {-18E-6L, 7E-6L, 39E-6L};
  return b;
}

std::vector<RecoveryCase> Cases() {
  return {
      {"PlaceEveryCoilCurrentsBackgroundGradient",
       FreeKinds{.place = true, .current = true, .background = true, .gradient = true},
       {},
       PlacedRig()},
      {"ShiftAndTurnsOfSomeCoilsCurrentsBackground",
       FreeKinds{.shift = true, .turns = true, .current = true, .background = true},
       {"Z2", "X1", "T"},
       WoundRig()},
  };
}

class FitRecovery : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(FitRecovery, NoiseFreeDataGiveTheTruthToOneInABillionOfEachScale) {
  const RecoveryCase& c = GetParam();
  const std::vector<Vector3> points = RigPoints();
  CalibrationProblem problem{.system = c.built.nominal,
                             .sets = Measure(c.built, kSets, points, 0, 1E-9L, nullptr),
                             .kinds = c.kinds,
                             .coils = c.coils};
  const FitReport r = analysis::FitSystem(problem);
  ASSERT_TRUE(r.converged) << r.solverMessage;
  EXPECT_TRUE(r.undetermined.empty());
  const long double fieldScale = FieldScale(problem.sets);
  const long double side = c.built.nominal.LargestSide();
  for (const FittedParameter& p : r.parameters) {
    const long double truth = c.built.ValueOf(p.parameter);
    EXPECT_NEAR(p.value, truth, 1E-9L * JudgedScale(p.parameter, fieldScale, side))
        << p.parameter.Label();
    EXPECT_TRUE(p.uncertainty.has_value()) << p.parameter.Label();
  }
  // The fitted system gives the built system's field in every set, evaluated independently.
  for (const MeasurementSet& set : problem.sets) {
    const System at = AtCurrents(r.fitted, set.currents);
    for (const Vector3& p : set.points) {
      const Vector3 expected = c.built.CoilsField(set.currents, p);
      const Vector3 got = BiotSavart(at, p);
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], expected[i], 1E-9L * fieldScale);
    }
  }
}

TEST_P(FitRecovery, WithNoiseEveryParameterLiesWithinThreeSigmaOfTheTruth) {
  const RecoveryCase& c = GetParam();
  const long double noise = 5E-9L;
  std::mt19937_64 random(2027);
  const std::vector<Vector3> points = RigPoints();
  CalibrationProblem problem{.system = c.built.nominal,
                             .sets = Measure(c.built, kSets, points, noise, noise, &random),
                             .kinds = c.kinds,
                             .coils = c.coils};
  const FitReport r = analysis::FitSystem(problem);
  ASSERT_TRUE(r.converged) << r.solverMessage;
  EXPECT_TRUE(r.undetermined.empty());
  EXPECT_FALSE(r.sigma.rescaled) << r.sigma.reducedChi2;
  for (const FittedParameter& p : r.parameters) {
    ASSERT_TRUE(p.uncertainty.has_value()) << p.parameter.Label();
    EXPECT_GT(*p.uncertainty, 0) << p.parameter.Label();
    EXPECT_NEAR(p.value, c.built.ValueOf(p.parameter), 3 * *p.uncertainty) << p.parameter.Label();
  }

  // Three values a point; chi^2 of the weighted residuals; each set's residuals are what was
  // measured less the fitted coils' field (Biot-Savart) and the fitted background.
  ASSERT_EQ(r.sets.size(), kSets.size());
  EXPECT_EQ(r.values, 3 * points.size() * kSets.size());
  EXPECT_EQ(r.degreesOfFreedom, r.values - r.parameters.size());
  const auto value = [&](const std::string& label) { return Find(r.parameters, label)->value; };
  BuiltSystem fittedBackground;
  if (c.kinds.background)
    fittedBackground.background = {value("background.Bx"), value("background.By"),
                                   value("background.Bz")};
  if (c.kinds.gradient)
    fittedBackground.gradient = {value("gradient.Gxx"), value("gradient.Gxy"),
                                 value("gradient.Gxz"), value("gradient.Gyy"),
                                 value("gradient.Gyz")};
  long double chi2 = 0;
  for (std::size_t s = 0; s < kSets.size(); ++s) {
    const MeasurementSet& set = problem.sets[s];
    const System at = AtCurrents(r.fitted, set.currents);
    ASSERT_EQ(r.sets[s].residuals.size(), points.size());
    EXPECT_EQ(r.sets[s].values, 3 * points.size());
    long double setChi2 = 0, squares = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vector3 model = BiotSavart(at, points[i]) + fittedBackground.BackgroundAt(points[i]);
      const Vector3 expected = set.field[i] - model;
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(r.sets[s].residuals[i][k], expected[k], 1E-3L * noise);
        setChi2 += (expected[k] / noise) * (expected[k] / noise);
        squares += expected[k] * expected[k];
      }
    }
    EXPECT_NEAR(r.sets[s].chi2, setChi2, 1E-3L * setChi2) << "set " << s + 1;
    EXPECT_NEAR(r.sets[s].rms, std::sqrt(squares / (3 * points.size())), 1E-3L * noise);
    chi2 += setChi2;
  }
  EXPECT_NEAR(r.chi2, chi2, 1E-3L * chi2);
  EXPECT_NEAR(r.sigma.reducedChi2, chi2 / r.degreesOfFreedom, 1E-3L);
}

// The currents for a target on the system as fitted, with the background it found: the fitted
// coils' field at the centre (Biot-Savart) plus the fitted background is the target.
TEST(FitRecovery, TheDriveGivesTheTargetOnTheFittedSystemWithItsBackground) {
  const BuiltSystem built = PlacedRig();
  std::mt19937_64 random(11);
  const CalibrationProblem problem{
      .system = built.nominal,
      .sets = Measure(built, kSets, RigPoints(), 5E-9L, 5E-9L, &random),
      .kinds = FreeKinds{.shift = true, .current = true, .background = true}};
  const Vector3 target = {-20E-6L, 35E-6L, 60E-6L};
  const FitReport r = analysis::FitSystem(problem, {.tolerance = 1E-3L, .targetField = target});
  ASSERT_TRUE(r.drive.has_value());
  ASSERT_EQ(r.drive->currents.size(), 3u);
  const Vector3 background = {Find(r.parameters, "background.Bx")->value,
                              Find(r.parameters, "background.By")->value,
                              Find(r.parameters, "background.Bz")->value};
  const Vector3 reached =
      BiotSavart(AtCurrents(r.fitted, r.drive->currents), {0, 0, 0}) + background;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(reached[i], target[i], 1E-12L * Norm(target)) << i;
    // The drive reports the field asked and the one reached, the background included.
    EXPECT_EQ(r.drive->target[i], target[i]) << i;
    EXPECT_NEAR(r.drive->reached[i], reached[i], 1E-12L * Norm(target)) << i;
  }
  ASSERT_TRUE(r.region.has_value());
  EXPECT_EQ(r.region->tolerance, 1E-3L);
  EXPECT_TRUE(r.region->nominal.has_value());
  EXPECT_TRUE(r.region->fitted.has_value());
}

INSTANTIATE_TEST_SUITE_P(Rig, FitRecovery, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessavar::testing
