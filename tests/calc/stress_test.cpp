// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// A million random parameter sets that pass validation, from micrometre to kilometre coils of
// any stock material fed with up to 10 kV either way: none may fault, and on a sample the centre
// field must agree with an independent numerical integration of the Biot-Savart law.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calc/calculation.h"
#include "calc/validation.h"
#include "integrated_field.h"

namespace tessavar {
namespace {

class RandomCoilSystems {
 public:
  explicit RandomCoilSystems(unsigned seed) : rng_(seed) {}

  CoilSystem Next() {
    CoilSystem s;
    long double top = 0;  // stack the coils upwards, each clear of the one below
    for (CoilIndex k : kCoils) {
      const long double a1 = LogUniform(1E-6L, 1E3L);
      const long double b1 = LogUniform(1E-6L, 1E3L);
      const long double thickness = a1 * LogUniform(1E-3L, 1);  // (a2 - a1) / 2
      const long double H = LogUniform(1E-6L, 1E3L);
      s.a1[k] = a1;
      s.a2[k] = a1 + 2 * thickness;
      s.b2[k] = b1 + 2 * thickness;
      s.H[k] = H;
      s.D[k] = std::min(thickness, H) * LogUniform(1E-3L, 1);
      s.Lambda[k] = Uniform(0.05L, 0.95L);
      const int material = static_cast<int>(rng_() % 3);
      s.Roe[k] = material == 0 ? 1.67E-8L : material == 1 ? 2.69E-8L : 9.71E-8L;
      s.Ro[k] = material == 0 ? 8700 : material == 1 ? 2300 : 8300;
      const long double gap = LogUniform(1E-6L, 1E3L);
      s.zCoil(k) = k == LOW ? 0 : top + gap + H / 2;
      top = s.zCoil(k) + H / 2;
    }
    s.U = Uniform(-1E4L, 1E4L);
    return s;
  }

 private:
  long double Uniform(long double lo, long double hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(rng_);
  }
  long double LogUniform(long double lo, long double hi) {
    return std::exp(Uniform(std::log(lo), std::log(hi)));
  }
  std::mt19937_64 rng_;
};

TEST(Stress, RandomValidSetsNeverFaultAndAgreeWithIntegration) {
  constexpr int kSets = 1000000;
  constexpr int kSampleEvery = 10000;
  RandomCoilSystems sets(20261222);
  int compared = 0;
  for (int i = 0; i < kSets; ++i) {
    CoilSystem s = sets.Next();
    const CoilSystem inputs = s;
    ASSERT_FALSE(ValidateCoilSystem(s).has_value()) << "set " << i;
    const CalculationResult r = Calculate(s, skVoltage);
    ASSERT_EQ(r.outcome, CalculationResult::Outcome::kComputed) << "set " << i << ": " << r.message;
    ASSERT_GT(s.R, 0);
    ASSERT_TRUE(std::isfinite(s.K0) && s.K0 > 0) << "set " << i;
    if (i % kSampleEvery != 0)
      continue;

    const testing::IntegratedField numeric(inputs);
    const long double B0 = numeric.At(0, 0, 0).z;
    EXPECT_NEAR(s.B0, B0, 1E-12L * std::fabs(B0)) << "set " << i;
    const long double K0 = B0 / numeric.current();
    EXPECT_NEAR(s.K0, K0, 1E-12L * std::fabs(K0)) << "set " << i;
    ++compared;
  }
  EXPECT_EQ(compared, kSets / kSampleEvery);
}

}  // namespace
}  // namespace tessavar
