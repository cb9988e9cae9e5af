// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The tolerance study's sampling: the unit draws fill [-1, 1) evenly in every coil and quantity
// (Kolmogorov-Smirnov against the uniform law, with the Dvoretzky-Kiefer-Wolfowitz bound), the
// errors keep the signs of their values and the one-at-a-time entries take both, and the
// percentiles are the nearest-rank values of the samples for study sizes whose ranks are not
// whole numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/study/tolerance_study.h"
#include "calc/field.h"
#include "default_design.h"

namespace tessavar::analysis {
namespace {

// The largest distance between the empirical distribution of `values` and the uniform law on
// [-1, 1), whose distribution function is (x + 1) / 2.
long double KolmogorovSmirnovDistance(std::vector<long double> values) {
  std::sort(values.begin(), values.end());
  const long double n = static_cast<long double>(values.size());
  long double distance = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const long double law = (values[i] + 1) / 2;
    distance = std::max({distance, (static_cast<long double>(i) + 1) / n - law,
                         law - static_cast<long double>(i) / n});
  }
  return distance;
}

// For n independent uniform draws, P(sqrt(n) D > 3) <= 2 exp(-2 * 3^2) = 3.05E-8 (the
// Dvoretzky-Kiefer-Wolfowitz inequality with Massart's constant, for every n). Over the 27
// slots and the pooled draws below, a correct generator fails with probability below 1E-6 for a
// seed taken at random; the seed is fixed, so the outcome never changes from run to run. Draws
// confined to one sign give D >= 1/2, sqrt(n) D >= 31 at n = 4000.
constexpr long double kDistanceBound = 3;

TEST(ToleranceSampling, UnitDrawsFillMinusOneToOneEvenlyInEverySlot) {
  constexpr std::int64_t kSamples = 4000;
  constexpr std::uint64_t kSeed = 20270102;
  PerCoil<std::array<std::vector<long double>, kQuantityCount>> slots;
  std::vector<long double> pooled;
  for (std::int64_t i = 0; i < kSamples; ++i) {
    const auto units = UnitDraws(kSeed, i);
    for (CoilIndex k : kCoils)
      for (int q = 0; q < kQuantityCount; ++q) {
        const long double u = units[k][q];
        ASSERT_GE(u, -1) << i;
        ASSERT_LT(u, 1) << i;
        slots[k][q].push_back(u);
        pooled.push_back(u);
      }
  }
  for (CoilIndex k : kCoils)
    for (int q = 0; q < kQuantityCount; ++q) {
      const auto& values = slots[k][q];
      const long double d = KolmogorovSmirnovDistance(values);
      EXPECT_LT(std::sqrt(static_cast<long double>(values.size())) * d, kDistanceBound)
          << CoilName(k) << " " << QuantityName(static_cast<ToleranceQuantity>(q));
    }
  const long double d = KolmogorovSmirnovDistance(pooled);
  EXPECT_LT(std::sqrt(static_cast<long double>(pooled.size())) * d, kDistanceBound);
  // Both ends are reached: the chance that none of 108000 draws lies within 1/1000 of an end is
  // (1 - 1/2000)^108000 < 1E-23.
  EXPECT_LT(*std::min_element(pooled.begin(), pooled.end()), -0.999L);
  EXPECT_GT(*std::max_element(pooled.begin(), pooled.end()), 0.999L);
}

ToleranceBounds SomeBounds() {
  ToleranceBounds b{};
  b[kDz] = 0.002L;
  b[kRx] = 0.3L;
  b[kRz] = 1.5L;
  b[kA2] = 0.002L;
  b[kTurns] = 2;
  return b;
}

// The nearest rank of the p-th percentile of n values is ceil(p n / 100), worked out by hand:
// n = 7:  0.35, 3.5, 6.65    -> 1, 4, 7
// n = 13: 0.65, 6.5, 12.35   -> 1, 7, 13
// n = 21: 1.05, 10.5, 19.95  -> 2, 11, 20
// None of these ranks is a whole number before rounding up, so rounding down, to the nearest or
// off by one each lands on another sample in at least one of the sizes.
struct RankCase {
  std::int64_t samples;
  std::array<std::size_t, 3> ranks;  // of the 5th, 50th and 95th percentiles, from 1
};
constexpr RankCase kRanks[] = {{7, {1, 4, 7}}, {13, {1, 7, 13}}, {21, {2, 11, 20}}};

// Each sample rebuilt here from its unit draws times the bounds, its figures sorted, and the
// study's percentiles read off at the hand-computed ranks.
TEST(ToleranceSampling, PercentilesAreTheNearestRankSamples) {
  const CoilSystem s = fixtures::DefaultMerrittDesign().system;
  const ToleranceBounds bounds = SomeBounds();
  for (const RankCase& c : kRanks) {
    ToleranceStudyOptions o;
    o.tolerance = 1E-3L;
    o.samples = c.samples;
    o.seed = 11;
    const ToleranceStudy study = RunToleranceStudy(s, bounds, o, {});
    ASSERT_TRUE(study.complete);
    const long double b0 = std::hypot(study.nominal.b0.x, study.nominal.b0.y, study.nominal.b0.z);

    std::vector<BuiltFigures> samples;
    for (std::int64_t i = 0; i < c.samples; ++i) {
      const auto units = UnitDraws(o.seed, i);
      CoilsAsBuilt e;
      for (CoilIndex k : kCoils) {
        std::array<long double, kQuantityCount> values{};
        for (int q = 0; q < kQuantityCount; ++q)
          values[q] = units[k][q] * bounds[q];
        e[k] = ErrorsOf(values);
      }
      samples.push_back(FiguresOf(s, e, o, b0));
    }
    for (const auto& [name, figure] : kBuiltFigures) {
      std::vector<long double> sorted;
      for (const BuiltFigures& f : samples)
        sorted.push_back(f.*figure);
      std::sort(sorted.begin(), sorted.end());
      for (int slot = 0; slot < 3; ++slot) {
        const std::size_t rank = c.ranks[slot];
        EXPECT_EQ(study.percentiles.at[slot].*figure, sorted[rank - 1])
            << name << " n = " << c.samples << " slot " << slot;
        // The neighbouring ranks hold other values, so that a rank off by one shows.
        if (rank > 1) {
          EXPECT_LT(sorted[rank - 2], sorted[rank - 1]) << name << " n = " << c.samples;
        }
        if (rank < sorted.size()) {
          EXPECT_LT(sorted[rank - 1], sorted[rank]) << name << " n = " << c.samples;
        }
      }
    }
  }
}

// Each quantity's value reaches the coil's errors with its sign; turns round to the nearest
// whole turn, -0.3 to a zero without a sign.
TEST(ToleranceSampling, ErrorsKeepTheSignsOfTheirValues) {
  const CoilAsBuilt e =
      ErrorsOf({-0.001L, 0.002L, -0.003L, 0.4L, -0.5L, 0.6L, -0.007L, 0.008L, -1.6L});
  EXPECT_EQ(e.place, (Placement{-0.001L, 0.002L, -0.003L, 0.4L, -0.5L, 0.6L}));
  EXPECT_EQ(e.a2, -0.007L);
  EXPECT_EQ(e.b2, 0.008L);
  EXPECT_EQ(e.turns, -2);
  const CoilAsBuilt f =
      ErrorsOf({0.001L, -0.002L, 0.003L, -0.4L, 0.5L, -0.6L, 0.007L, -0.008L, 2.4L});
  EXPECT_EQ(f.place, (Placement{0.001L, -0.002L, 0.003L, -0.4L, 0.5L, -0.6L}));
  EXPECT_EQ(f.a2, 0.007L);
  EXPECT_EQ(f.b2, -0.008L);
  EXPECT_EQ(f.turns, 2);
  const CoilAsBuilt g = ErrorsOf({0, 0, 0, 0, 0, 0, 0, 0, -0.3L});
  EXPECT_EQ(g.turns, 0);
  EXPECT_FALSE(std::signbit(g.turns));
}

// The one-at-a-time entries at -bound and +bound are the designs with the coil moved down and
// up: LOW's dz against the thin-turn closed form of the moved design, both ways.
TEST(ToleranceSampling, OneAtATimeEntriesTakeBothSigns) {
  const CoilSystem s = fixtures::DefaultMerrittDesign().system;
  ToleranceBounds b{};
  b[kDz] = 0.003L;
  ToleranceStudyOptions o;
  o.samples = 1;
  const ToleranceStudy study = RunToleranceStudy(s, b, o, {});
  ASSERT_EQ(study.sensitivity.size(), 3U);
  const SensitivityEntry& low = study.sensitivity[0];
  ASSERT_EQ(low.coil, LOW);
  const Vector3 nominal = ThinTurnSource(s).At(0, 0, 0);
  for (long double shift : {-0.003L, 0.003L}) {
    CoilSystem moved = s;
    moved.zCoilLOW += shift;
    const Vector3 b0 = ThinTurnSource(moved).At(0, 0, 0);
    const BuiltFigures& entry = shift < 0 ? low.minus : low.plus;
    EXPECT_LE(std::fabs(entry.b0Change - (std::hypot(b0.x, b0.y, b0.z) / nominal.z - 1)), 1E-15L)
        << shift;
  }
  // LOW, below the centre, moved down goes farther from it and lowers |B(0)|; moved up, it
  // raises it.
  ASSERT_LT(s.zCoilLOW, 0);
  EXPECT_LT(low.minus.b0Change, 0);
  EXPECT_GT(low.plus.b0Change, 0);
}

}  // namespace
}  // namespace tessavar::analysis
