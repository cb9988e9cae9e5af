// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The uncertainties a calibration states are the spread of its estimates: one built system of
// two unequal coils on circuits of both signs, measured 100 times with fresh Gaussian noise and
// fitted each time. The pulls (estimate - truth) / sigma of every parameter have a mean near 0
// and a standard deviation between 0.8 and 1.25; with a sigma stated 10 times too small the
// fit says it rescaled, and the rescaled uncertainties are calibrated again; the plan of the
// same points gives the spread of the fits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "tests/calibration/campaign_fixtures.h"

namespace tessavar::testing {
namespace {

constexpr int kRuns = 100;
constexpr long double kNoise = 20E-9L;  // T

BuiltSystem Pair() {
  System s;
  s.circuits = {{"A", 1.2L}, {"B", -0.9L}};
  s.coils = {
      SystemCoil{
          .name = "U", .circuit = "A", .a = 0.8L, .b = 0.6L, .turns = 10, .centre = {0, 0, -0.2L}},
      SystemCoil{.name = "V",
                 .circuit = "B",
                 .a = 0.7L,
                 .b = 0.9L,
                 .turns = -12,
                 .centre = {0.25L, 0, 0.05L},
                 .pose = {.axis = 'x'}}};
  BuiltSystem b{.nominal = s};
  b.coils = {{{1.5E-3L, -1E-3L, 2E-3L}, {0.4L, -0.3L, 0.6L}}};
  b.currents = {1.01L, 0.985L};
  b.background = {15E-6L, -30E-6L, 42E-6L};
  return b;
}

const std::vector<std::vector<long double>> kSets = {{0, 0}, {1.2L, 0}, {0, -0.9L}};

CalibrationProblem Problem(const std::vector<MeasurementSet>& sets) {
  return {.system = Pair().nominal,
          .sets = sets,
          .kinds = FreeKinds{.place = true, .current = true, .background = true},
          .coils = {"U"}};
}

std::vector<Vector3> Points() {
  return Grid({3, 3, 3}, {0.1L, 0.12L, 0.08L}, {0.02L, 0, 0});
}

// The fits of kRuns campaigns with the noise kNoise stated as `stated`.
struct Runs {
  std::vector<std::string> labels;
  std::vector<long double> truth;
  std::vector<std::vector<long double>> estimates;      // per run, per parameter
  std::vector<std::vector<long double>> uncertainties;  // likewise
  std::vector<bool> rescaled;
  std::vector<long double> reducedChi2;
};

Runs Fit(long double stated) {
  const BuiltSystem built = Pair();
  const std::vector<Vector3> points = Points();
  Runs runs;
  for (int seed = 1; seed <= kRuns; ++seed) {
    std::mt19937_64 random(seed);
    const FitReport r =
        analysis::FitSystem(Problem(Measure(built, kSets, points, kNoise, stated, &random)));
    EXPECT_TRUE(r.converged) << "seed " << seed << ": " << r.solverMessage;
    EXPECT_TRUE(r.undetermined.empty()) << "seed " << seed;
    if (runs.labels.empty())
      for (const FittedParameter& p : r.parameters) {
        runs.labels.push_back(p.parameter.Label());
        runs.truth.push_back(built.ValueOf(p.parameter));
      }
    std::vector<long double> value, sigma;
    for (const FittedParameter& p : r.parameters) {
      value.push_back(p.value);
      sigma.push_back(p.uncertainty.value_or(NAN));
    }
    runs.estimates.push_back(value);
    runs.uncertainties.push_back(sigma);
    runs.rescaled.push_back(r.sigma.rescaled);
    runs.reducedChi2.push_back(r.sigma.reducedChi2);
  }
  return runs;
}

struct Spread {
  long double mean = 0;
  long double deviation = 0;  // the sample standard deviation
};

Spread SpreadOf(const std::vector<long double>& x) {
  Spread s;
  for (long double v : x)
    s.mean += v / x.size();
  long double squares = 0;
  for (long double v : x)
    squares += (v - s.mean) * (v - s.mean);
  s.deviation = std::sqrt(squares / (x.size() - 1));
  return s;
}

class FitUncertainties : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    right_ = new Runs(Fit(kNoise));
    small_ = new Runs(Fit(kNoise / 10));
  }
  static void TearDownTestSuite() {
    delete right_;
    delete small_;
  }

  // Expects the pulls of every parameter to be centred and of unit spread.
  static void ExpectCalibrated(const Runs& runs) {
    ASSERT_EQ(runs.labels.size(), 11u);  // U's placement, two currents, the background
    for (std::size_t k = 0; k < runs.labels.size(); ++k) {
      std::vector<long double> pulls;
      for (int run = 0; run < kRuns; ++run)
        pulls.push_back((runs.estimates[run][k] - runs.truth[k]) / runs.uncertainties[run][k]);
      const Spread s = SpreadOf(pulls);
      EXPECT_GT(s.deviation, 0.8L) << runs.labels[k];
      EXPECT_LT(s.deviation, 1.25L) << runs.labels[k];
      // The mean of 100 unit pulls is 0 +- 0.1.
      EXPECT_LT(std::fabs(s.mean), 0.35L) << runs.labels[k];
    }
  }

  static Runs* right_;
  static Runs* small_;
};
Runs* FitUncertainties::right_ = nullptr;
Runs* FitUncertainties::small_ = nullptr;

TEST_F(FitUncertainties, WithTheRightSigmaThePullsHaveUnitSpreadAndNothingIsRescaled) {
  ExpectCalibrated(*right_);
  int rescaled = 0;
  std::vector<long double> reduced;
  for (int run = 0; run < kRuns; ++run) {
    rescaled += right_->rescaled[run];
    reduced.push_back(right_->reducedChi2[run]);
  }
  // Outside 1 +- 3 sqrt(2 / dof) by chance: 0.3 % of the runs.
  EXPECT_LE(rescaled, 2);
  // chi^2 / dof of 232 degrees of freedom: 1 +- 0.093 each, their mean 1 +- 0.0093.
  const Spread s = SpreadOf(reduced);
  EXPECT_NEAR(s.mean, 1, 0.03L);
  EXPECT_NEAR(s.deviation, std::sqrt(2.0L / (3 * 27 * 3 - 11)), 0.025L);
}

TEST_F(FitUncertainties, ASigmaStatedTenTimesTooSmallIsRescaledAndCalibratedAgain) {
  for (int run = 0; run < kRuns; ++run) {
    EXPECT_TRUE(small_->rescaled[run]) << "run " << run;
    EXPECT_NEAR(small_->reducedChi2[run], 100, 30) << "run " << run;
  }
  ExpectCalibrated(*small_);
  // The estimates do not depend on the sigma stated alike for every value.
  for (int run = 0; run < kRuns; ++run)
    for (std::size_t k = 0; k < small_->labels.size(); ++k)
      EXPECT_NEAR(small_->estimates[run][k], right_->estimates[run][k],
                  1E-3L * right_->uncertainties[run][k]);
}

TEST_F(FitUncertainties, ThePlanGivesTheSpreadOfTheFits) {
  const std::vector<Vector3> points = Points();
  const std::vector<MeasurementSet> planned = Measure(Pair(), kSets, points, 0, kNoise, nullptr);
  std::vector<MeasurementSet> unmeasured = planned;
  for (MeasurementSet& s : unmeasured)
    s.field.clear();
  const analysis::PlanReport plan = analysis::PlanCampaign(Problem(unmeasured));
  EXPECT_TRUE(plan.undetermined.empty());
  EXPECT_EQ(plan.values, 3 * points.size() * kSets.size());
  EXPECT_EQ(plan.degreesOfFreedom, plan.values - 11);
  ASSERT_EQ(plan.parameters.size(), right_->labels.size());
  for (std::size_t k = 0; k < plan.parameters.size(); ++k) {
    const FittedParameter& p = plan.parameters[k];
    ASSERT_EQ(p.parameter.Label(), right_->labels[k]);
    EXPECT_EQ(p.value, p.parameter.nominal);
    ASSERT_TRUE(p.uncertainty.has_value()) << right_->labels[k];
    std::vector<long double> estimates;
    for (int run = 0; run < kRuns; ++run)
      estimates.push_back(right_->estimates[run][k]);
    // The sample deviation of 100 estimates is sigma (1 +- 0.071): 3 of those.
    EXPECT_NEAR(SpreadOf(estimates).deviation / *p.uncertainty, 1,
                3 / std::sqrt(2.0L * (kRuns - 1)))
        << p.parameter.Label();
  }
  // A plan reads no fields: the measured ones change nothing.
  const analysis::PlanReport measured = analysis::PlanCampaign(Problem(planned));
  ASSERT_EQ(measured.parameters.size(), plan.parameters.size());
  for (std::size_t k = 0; k < plan.parameters.size(); ++k)
    EXPECT_EQ(measured.parameters[k].uncertainty, plan.parameters[k].uncertainty);
}

}  // namespace
}  // namespace tessavar::testing
