// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map/map_ticks.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace tessavar::cli {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Labels of a fixed length along the axis, px.
std::vector<AxisTick> TicksWithLabels(double from, double to, double pixels, double label) {
  return AxisTicks(from, to, pixels, [label](const QString&) { return label; });
}

QStringList Texts(const std::vector<AxisTick>& ticks) {
  QStringList texts;
  for (const AxisTick& tick : ticks)
    texts << tick.text;
  return texts;
}

struct ExactRow {
  const char* name;
  double from, to, pixels, label;
  QStringList texts;
};
void PrintTo(const ExactRow& row, std::ostream* os) {
  *os << row.name;
}

class ExactTicksTest : public ::testing::TestWithParam<ExactRow> {};

// By hand: the range over max(2, pixels / 80) goes to the nearest of 1, 2, 5 times a power of ten
// (on a logarithmic scale), then up the ladder while a label is longer than the step in pixels.
// 0..1 on 560 px: 1/7 = 0.143 lies nearer 0.2 than 0.1 (0.143/0.1 = 1.43 > 0.2/0.143 = 1.4).
TEST_P(ExactTicksTest, AreTheRoundStepsAHandComputationGives) {
  const ExactRow& row = GetParam();
  EXPECT_EQ(Texts(TicksWithLabels(row.from, row.to, row.pixels, row.label)), row.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ExactTicksTest,
    ::testing::Values(
        ExactRow{"UnitRange", 0, 1, 560, 30, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        // 1.3 / 7 = 0.186 -> 0.2; the minus is a true one, and no "-0.0".
        ExactRow{"AroundZero",
                 -0.65,
                 0.65,
                 560,
                 30,
                 {"−0.6", "−0.4", "−0.2", "0.0", "0.2", "0.4", "0.6"}},
        // 1 / 2 = 0.5, but 0.5 of 100 px is 50 px, less than a 60 px label: the step goes to 1.
        ExactRow{"LongLabels", 0, 1, 100, 60, {"0", "1"}},
        // 2E-3 / 7 = 2.9E-4 -> 2E-4 (2.9/2 = 1.43 < 5/2.9 = 1.75); 2E-4 of 560 px is 56 px, less
        // than a 60 px label: 5E-4.
        ExactRow{"Millimetres",
                 -1E-3,
                 1E-3,
                 560,
                 60,
                 {"−0.0010", "−0.0005", "0.0000", "0.0005", "0.0010"}},
        // 2000 / 7 = 286 -> 200 (286/200 = 1.43 > 500/286 = 1.75 is false: 200).
        ExactRow{"Kilometres",
                 1E6 - 2000,
                 1E6,
                 560,
                 30,
                 {"998000", "998200", "998400", "998600", "998800", "999000", "999200", "999400",
                  "999600", "999800", "1000000"}}),
    [](const auto& info) { return info.param.name; });

struct BoundRow {
  const char* name;
  double from, to, pixels;
  bool some;  // whether any tick is expected
};
void PrintTo(const BoundRow& row, std::ostream* os) {
  *os << row.name;
}

class BoundedTicksTest : public ::testing::TestWithParam<BoundRow> {};

// Whatever the range, the ticks end at once and are few, rising, inside the range and labelled
// apart; a range whose ends no round step tells apart gets none.
TEST_P(BoundedTicksTest, AreFewRisingAndDistinct) {
  const BoundRow& row = GetParam();
  const std::vector<AxisTick> ticks = TicksWithLabels(row.from, row.to, row.pixels, 1);
  EXPECT_EQ(!ticks.empty(), row.some);
  EXPECT_LE(ticks.size(), static_cast<std::size_t>(kMaxAxisTicks));
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_TRUE(std::isfinite(ticks[i].value));
    EXPECT_GE(ticks[i].value, row.from - 1e-9 * (row.to - row.from)) << i;
    EXPECT_LE(ticks[i].value, row.to + 1e-9 * (row.to - row.from)) << i;
    if (i > 0) {
      EXPECT_GT(ticks[i].value, ticks[i - 1].value) << i;
      EXPECT_NE(ticks[i].text, ticks[i - 1].text) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, BoundedTicksTest,
    ::testing::Values(
        // A plot a million pixels long would ask for 12500 ticks of 80 px.
        BoundRow{"HugePlot", 0, 1, 1E6, true}, BoundRow{"EndlessPlot", 0, 1, kInf, false},
        BoundRow{"NoPixels", 0, 1, 0, false}, BoundRow{"NaNPixels", 0, 1, std::nan(""), false},
        // Three ulps apart at 1: the step would be 1E-16, and the multiples of it near 1 are
        // beyond 2^52, no longer distinct.
        BoundRow{"UlpsApart", 1, 1.0000000000000003, 560, false},
        BoundRow{"FarFromZero", 1E15, 1E15 + 1, 560, false},
        BoundRow{"Equal", 0.5, 0.5, 560, false}, BoundRow{"Falling", 1, 0, 560, false},
        BoundRow{"Denormal", 0, 5E-324, 560, false},
        BoundRow{"SmallestNormal", 0, 2.3E-308, 560, true},
        BoundRow{"Largest", 0, 1.7E308, 560, true},
        BoundRow{"RangeOverflows", -1.7E308, 1.7E308, 560, false},
        BoundRow{"Infinite", -kInf, kInf, 560, false},
        BoundRow{"NaNEnd", std::nan(""), 1, 560, false}),
    [](const auto& info) { return info.param.name; });

struct StepRow {
  const char* name;
  double step, next;
};
void PrintTo(const StepRow& row, std::ostream* os) {
  *os << row.name;
}

class NextRoundStepTest : public ::testing::TestWithParam<StepRow> {};

TEST_P(NextRoundStepTest, ClimbsTheOneTwoFiveLadder) {
  EXPECT_DOUBLE_EQ(NextRoundStep(GetParam().step), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Steps, NextRoundStepTest,
                         ::testing::Values(StepRow{"One", 1E-3, 2E-3}, StepRow{"Two", 2E-3, 5E-3},
                                           StepRow{"Five", 5E-3, 1E-2},
                                           StepRow{"OffTheLadder", 3E-3, 5E-3},
                                           StepRow{"BelowAFive", 4.99E-3, 5E-3},
                                           StepRow{"Large", 5E300, 1E301},
                                           StepRow{"Tiny", 1E-300, 2E-300}),
                         [](const auto& info) { return info.param.name; });

struct PowerRow {
  const char* name;
  long double value;
  QString text;
};
void PrintTo(const PowerRow& row, std::ostream* os) {
  *os << row.name;
}

class PowerOfTenTest : public ::testing::TestWithParam<PowerRow> {};

// Values far beyond a double, as a tolerance parsed in 80 bits may be, keep their exponent.
TEST_P(PowerOfTenTest, WritesTheExponentInSuperscript) {
  EXPECT_EQ(PowerOfTenText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PowerOfTenTest,
    ::testing::Values(PowerRow{"Decade", 1E-3L, QStringLiteral("10⁻³")},
                      PowerRow{"Mantissa", 2.5E-3L, QStringLiteral("2.5·10⁻³")},
                      PowerRow{"One", 1, QStringLiteral("10⁰")},
                      PowerRow{"Large", 3E12L, QStringLiteral("3·10¹²")},
                      PowerRow{"BeyondDouble", 1E-4000L, QStringLiteral("10⁻⁴⁰⁰⁰")},
                      PowerRow{"Zero", 0, QStringLiteral("0")},
                      PowerRow{"Negative", -2, QStringLiteral("−2")},
                      PowerRow{"Infinite", std::numeric_limits<long double>::infinity(),
                               QStringLiteral("inf")}),
    [](const auto& info) { return info.param.name; });

TEST(DecadeText, WritesEveryIntIncludingTheLowest) {
  EXPECT_EQ(DecadeText(-20), QStringLiteral("10⁻²⁰"));
  EXPECT_EQ(DecadeText(INT_MIN), QStringLiteral("10⁻²¹⁴⁷⁴⁸³⁶⁴⁸"));
  EXPECT_EQ(DecadeText(INT_MAX), QStringLiteral("10²¹⁴⁷⁴⁸³⁶⁴⁷"));
}

}  // namespace
}  // namespace tessavar::cli
