// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/detail/flat_design.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <vector>

#include "calc/calculation.h"
#include "calc/field.h"
#include "calc/validation.h"
#include "calc/winding.h"
#include "tests/analysis/axial_differences.h"
#include "tests/analysis/default_design.h"

namespace tessavar::analysis {
namespace {

// The relative axial derivatives d^k Bz / dz^k * L^k / (k! Bz) at the centre, k = 1..4, from
// 9-point central differences of the window's closed form: independent of the Taylor series.
std::array<long double, 4> DifferencedResiduals(const CoilSystem& s, long double scale) {
  const std::array<long double, 4> d = fixtures::DifferencedAxialDerivatives(s, s.I);
  const long double centre = BSystemZ(s, 0, 0, 0, s.I);
  std::array<long double, 4> r{};
  long double factorial = 1;
  for (int order = 1; order <= 4; ++order) {
    factorial *= order;
    r[order - 1] =
        d[order - 1] * std::pow(scale, static_cast<long double>(order)) / (factorial * centre);
  }
  return r;
}

struct FlatDesignCase {
  const char* name;
  // Changes to the Merritt design before the search.
  void (*adjust)(CoilSystem& s);
  OuterCoilSettings settings;
  // The lowest orders the free quantities can make vanish: the odd ones vanish already in a
  // symmetric system.
  std::vector<int> orders;
};

void PrintTo(const FlatDesignCase& c, std::ostream* os) {
  *os << c.name;
}

class FlatDesign : public testing::TestWithParam<FlatDesignCase> {};

TEST_P(FlatDesign, MakesTheLowestDerivativesVanishWithValidCoils) {
  const FlatDesignCase& c = GetParam();
  CoilSystem start = fixtures::DefaultMerrittDesign().system;
  c.adjust(start);
  ASSERT_FALSE(ValidateAndComputeWinding(start, skVoltage).has_value());
  OptimiseResult result;
  result.start = start;
  OptimiseFlat(start, skVoltage, c.settings, result);
  ASSERT_EQ(result.outcome, OptimiseResult::Outcome::kImproved) << result.message;
  ASSERT_EQ(result.flatOrders, c.orders);

  CoilSystem optimum = result.optimum;
  EXPECT_FALSE(ValidateCoilSystem(optimum).has_value());
  EXPECT_EQ(optimum.a2[CENTER], start.a2[CENTER]);
  EXPECT_EQ(optimum.zCoil(CENTER), start.zCoil(CENTER));
  for (CoilIndex k : {LOW, HIGH})
    EXPECT_NEAR(optimum.b2[k] - optimum.a2[k], start.b2[k] - start.a2[k], 1E-15L) << CoilName(k);

  long double scale = 0;
  for (CoilIndex k : kCoils)
    scale = std::max({scale, start.am[k], start.bm[k]});
  const std::array<long double, 4> before = DifferencedResiduals(start, scale);
  const std::array<long double, 4> after = DifferencedResiduals(optimum, scale);
  for (int order : c.orders) {
    // The differences resolve residuals to about 1E-9; the start is far off.
    EXPECT_LT(std::fabs(after[order - 1]), 1E-8L) << "order " << order;
    EXPECT_GT(std::fabs(before[order - 1]), 1E-5L) << "order " << order;
  }
}

OuterCoilSettings HighAloneAsymmetric() {
  OuterCoilSettings s;
  s.varyLow = false;
  s.asymmetric = true;
  return s;
}

// HIGH alone with its outer length pinned: its shift is the one unknown.
OuterCoilSettings HighAloneShiftOnly() {
  OuterCoilSettings s = HighAloneAsymmetric();
  s.a2 = {1.04L, 1.04L};
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Designs, FlatDesign,
    testing::Values(
        // The real windings of the Merritt layout: the outer mean turns are larger than the
        // central one, so the published constants leave d2 and d4.
        FlatDesignCase{"MerrittLayout", [](CoilSystem&) {}, {}, {2, 4}},
        // Rectangular outer coils with a thicker wire: a2 != b2 and fewer turns.
        FlatDesignCase{"RectangularOuterCoils",
                       [](CoilSystem& s) {
                         for (CoilIndex k : {LOW, HIGH}) {
                           s.b2[k] = s.a2[k] + 0.2L;
                           s.D[k] = 0.0015L;
                         }
                       },
                       {},
                       {2, 4}},
        // Only HIGH moves, from a place off the mirror image: the system is not symmetric, so
        // the derivatives 1 and 2 vanish instead.
        FlatDesignCase{"HighAloneFromOffMirror",
                       [](CoilSystem& s) { s.zCoilHIGH = 0.5L; },
                       HighAloneAsymmetric(),
                       {1, 2}},
        // One unknown: only the first derivative can vanish.
        FlatDesignCase{"HighAloneShiftOnly",
                       [](CoilSystem& s) { s.zCoilHIGH = 0.5L; },
                       HighAloneShiftOnly(),
                       {1}}),
    [](const testing::TestParamInfo<FlatDesignCase>& info) { return info.param.name; });

// Whether a start is symmetric about z = 0, judged by the window's field itself: the odd axial
// derivatives, by differences, vanish for a mirror-image pair about a centre at the origin and
// not otherwise. The orders the search must null follow by hand: 2 and 4 for a symmetric pair
// (the odd ones vanish already), 1 and 2 when any one of the coils' quantities breaks the
// mirror, as the pair then keeps one shift and one a2 for two unequal coils.
struct SymmetryCase {
  const char* name;
  void (*adjust)(CoilSystem& s);
  bool symmetric;
  std::vector<int> orders;
};

void PrintTo(const SymmetryCase& c, std::ostream* os) {
  *os << c.name;
}

class FlatDesignSymmetry : public testing::TestWithParam<SymmetryCase> {};

TEST_P(FlatDesignSymmetry, NullsTheOrdersItsSymmetryLeaves) {
  const SymmetryCase& c = GetParam();
  CoilSystem start = fixtures::DefaultMerrittDesign().system;
  c.adjust(start);
  ASSERT_FALSE(ValidateAndComputeWinding(start, skVoltage).has_value());
  long double scale = 0;
  for (CoilIndex k : kCoils)
    scale = std::max({scale, start.am[k], start.bm[k]});
  const std::array<long double, 4> before = DifferencedResiduals(start, scale);
  // The premise: the odd derivatives vanish exactly when the start is symmetric.
  for (int odd : {1, 3}) {
    if (c.symmetric) {
      EXPECT_LT(std::fabs(before[odd - 1]), 1E-9L) << "order " << odd;
    } else {
      EXPECT_GT(std::fabs(before[odd - 1]), 1E-6L) << "order " << odd;
    }
  }

  OptimiseResult result;
  result.start = start;
  OptimiseFlat(start, skVoltage, {}, result);
  ASSERT_EQ(result.flatOrders, c.orders);
  // The residuals reported for the start are those of its orders, by the differences.
  ASSERT_EQ(result.startResiduals.size(), c.orders.size());
  for (std::size_t i = 0; i < c.orders.size(); ++i)
    EXPECT_NEAR(result.startResiduals[i], before[c.orders[i] - 1],
                1E-8L * (1 + std::fabs(before[c.orders[i] - 1])))
        << "order " << c.orders[i];
  if (result.outcome != OptimiseResult::Outcome::kImproved) {
    // A pair of unequal coils may admit no flat design; it is then told so, never claimed.
    EXPECT_FALSE(c.symmetric) << result.message;
    EXPECT_FALSE(result.message.empty());
    return;
  }
  // A design reported flat is flat to the four orders: those it nulled, and the odd ones of a
  // symmetric pair.
  const std::array<long double, 4> after = DifferencedResiduals(result.optimum, scale);
  for (int order : c.orders)
    EXPECT_LT(std::fabs(after[order - 1]), 1E-8L) << "order " << order;
  if (c.symmetric) {
    for (int odd : {1, 3})
      EXPECT_LT(std::fabs(after[odd - 1]), 1E-9L) << "order " << odd;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FlatDesignSymmetry,
    testing::Values(
        SymmetryCase{"MerrittLayout", [](CoilSystem&) {}, true, {2, 4}},
        SymmetryCase{"BothHolesLonger",
                     [](CoilSystem& s) {
                       for (CoilIndex k : {LOW, HIGH})
                         s.a1[k] += 0.02L;
                     },
                     true,
                     {2, 4}},
        SymmetryCase{
            "CentreOffTheOrigin", [](CoilSystem& s) { s.zCoil(CENTER) = 0.01L; }, false, {1, 2}},
        SymmetryCase{"LowHoleLonger", [](CoilSystem& s) { s.a1[LOW] += 0.02L; }, false, {1, 2}},
        SymmetryCase{"LowWireThicker", [](CoilSystem& s) { s.D[LOW] *= 1.5L; }, false, {1, 2}},
        SymmetryCase{
            "LowPackedLooser", [](CoilSystem& s) { s.Lambda[LOW] *= 0.9L; }, false, {1, 2}},
        SymmetryCase{"LowHoleWider", [](CoilSystem& s) { s.b2[LOW] += 0.05L; }, false, {1, 2}},
        SymmetryCase{"LowTaller", [](CoilSystem& s) { s.H[LOW] *= 1.2L; }, false, {1, 2}}),
    [](const testing::TestParamInfo<SymmetryCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tessavar::analysis
