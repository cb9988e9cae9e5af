// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map/colour_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace tessavar::cli {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();

struct ScaleRow {
  const char* name;
  std::vector<long double> deviation, tolerances;
  int low, high;
};
void PrintTo(const ScaleRow& row, std::ostream* os) {
  *os << row.name;
}

class ScaleForTest : public ::testing::TestWithParam<ScaleRow> {};

// By hand: the decades of the smallest and largest finite samples, widened to a decade beyond
// each tolerance, at most 8 decades deep, never above 10¹ nor below 10⁻²⁰.
TEST_P(ScaleForTest, CoversTheSamplesAndTolerancesWithinItsBounds) {
  const ScaleRow& row = GetParam();
  const LogColourScale scale = ScaleFor(row.deviation, row.tolerances);
  EXPECT_EQ(scale.lowDecade, row.low);
  EXPECT_EQ(scale.highDecade, row.high);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ScaleForTest,
    ::testing::Values(
        ScaleRow{"Typical", {0, 1E-7L, 3E-2L, 3}, {1E-3L, 1E-2L}, -7, 1},
        ScaleRow{"WireOutsideTheTop", {1E-5L, 1E5L, kInf, std::nanl("")}, {1E-3L}, -5, 1},
        ScaleRow{"FineToleranceCut", {1E-7L, 3}, {1E-12L}, -7, 1},
        ScaleRow{"ToleranceAboveSamples", {1E-12L, 1E-9L}, {1E-3L}, -10, -2},
        // log10 of 1E-4000 is no double, and its decade was once cast to int from -inf.
        ScaleRow{"ToleranceBeyondDouble", {1E-7L, 3}, {1E-4000L}, -7, 1},
        ScaleRow{"SamplesBeyondDouble", {1E-4900L, 2E-4900L}, {1E-4000L}, -20, -19},
        ScaleRow{"AllZero", {0, 0}, {}, -8, 0},
        ScaleRow{"HugeSamples", {1E-3L, 1E4000L}, {}, -3, 1}),
    [](const auto& info) { return info.param.name; });

// The one function from a decade to a position serves Position too.
TEST(LogColourScale, PlacesDecadesAndValuesAlike) {
  const LogColourScale scale{-7, 1};
  EXPECT_DOUBLE_EQ(scale.DecadePosition(-3), 0.5);
  EXPECT_DOUBLE_EQ(scale.DecadePosition(-9), -0.25);
  EXPECT_DOUBLE_EQ(scale.Position(1E-3), 0.5);
  EXPECT_DOUBLE_EQ(scale.Position(1E-9), 0);
  EXPECT_DOUBLE_EQ(scale.Position(0), 0);
  EXPECT_DOUBLE_EQ(scale.Position(1E5), 1);
}

}  // namespace
}  // namespace tessavar::cli
