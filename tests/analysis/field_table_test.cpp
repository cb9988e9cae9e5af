// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "analysis/field_csv.h"
#include "analysis/sample_points.h"
#include "tests/analysis/loop_layouts.h"
#include "tests/text/russian_locale.h"

namespace tessavar::analysis {
namespace {

using testing::kAsymmetricLoops;
using testing::LoopSystem;

TEST(SamplePointsTest, LineMeetsBothEndsExactly) {
  const Point from{0.1L, -0.3L, 0.7L};
  const Point to{-0.2L, 0.9L, 0.3L};
  const SamplePoints line = SamplePoints::Line(from, to, 7);
  ASSERT_EQ(line.Count(), 7);
  EXPECT_EQ(line.At(0).x, from.x);
  EXPECT_EQ(line.At(0).z, from.z);
  EXPECT_EQ(line.At(6).x, to.x);
  EXPECT_EQ(line.At(6).y, to.y);
  EXPECT_EQ(line.At(6).z, to.z);
  EXPECT_NEAR(line.At(3).y, 0.3L, 1E-18L);  // the middle of -0.3 .. 0.9
}

TEST(SamplePointsTest, GridRunsZFastestAndXSlowest) {
  const SamplePoints grid = SamplePoints::Grid({0, 1, 2}, {5, 5, 1}, {-1, 1, 3});
  ASSERT_EQ(grid.Count(), 6);
  const long double expected[6][3] = {{0, 5, -1}, {0, 5, 0}, {0, 5, 1},
                                      {1, 5, -1}, {1, 5, 0}, {1, 5, 1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(grid.At(i).x, expected[i][0]) << i;
    EXPECT_EQ(grid.At(i).y, expected[i][1]) << i;
    EXPECT_EQ(grid.At(i).z, expected[i][2]) << i;
  }
}

TEST(SamplePointsTest, GridPointCountRefusesWhatIsTooLargeWithoutOverflow) {
  EXPECT_EQ(GridPointCount(101, 101, 101), 1030301);
  EXPECT_EQ(GridPointCount(10000, 10000, 1), kMaxSamplePoints);
  EXPECT_EQ(GridPointCount(10000, 10000, 2), -1);
  EXPECT_EQ(GridPointCount(100000, 100000, 100000), -1);  // 1E15 overflows no integer here
  EXPECT_EQ(GridPointCount(INT64_MAX, INT64_MAX, 2), -1);
  EXPECT_EQ(GridPointCount(0, 5, 5), -1);
}

// Every 80-bit value, denormals and extremes included, reads back as itself: strtold is the
// independent judge.
std::vector<long double> SampleValues() {
  std::vector<long double> values = {0.5L,     0.1L,          -0.0L,     1E-300L,      LDBL_MAX,
                                     LDBL_MIN, LDBL_TRUE_MIN, -LDBL_MIN, 123456789.0L, 1.0L / 3};
  std::mt19937_64 random(20);
  std::uniform_int_distribution<int> exponent(-4900, 4900);
  std::uniform_real_distribution<long double> mantissa(1, 10);
  for (int i = 0; i < 20000; ++i)
    values.push_back((i % 2 ? -1 : 1) * std::ldexp(mantissa(random), exponent(random)));
  return values;
}

void ExpectRoundTrip() {
  for (long double v : SampleValues()) {
    std::string text;
    AppendCsvNumber(text, v);
    ASSERT_EQ(text.find(','), std::string::npos) << text;
    char* end = nullptr;
    // strtold reads "." only in the C locale, so the check itself runs there.
    const long double back = std::strtold(text.c_str(), &end);
    ASSERT_EQ(*end, '\0') << text;
    ASSERT_EQ(back, v) << text;
    ASSERT_EQ(std::signbit(back), std::signbit(v)) << text;
  }
}

TEST(CsvNumberTest, EveryValueReadsBackExactly) {
  ExpectRoundTrip();
  std::string text;
  AppendCsvNumber(text, 0.5L);
  EXPECT_EQ(text, "0.5");
}

class CsvNumberRussianTest : public InRussianLocale<::testing::Test> {};

TEST_F(CsvNumberRussianTest, TheProcessLocaleChangesNoDigit) {
  std::string text;
  AppendCsvNumber(text, 0.1L);
  EXPECT_EQ(text, "0.100000000000000000001");
}

std::vector<std::string> Lines(const std::string& table) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < table.size()) {
    const std::size_t end = table.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CRLF";
    lines.push_back(table.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// More points than one batch holds, formatted on all cores: the rows still come in the order of
// the points, each as one sample alone gives it.
TEST(FieldCsvTest, RowsOfParallelBatchesComeInTheOrderOfThePoints) {
  const ThinTurnSource source(LoopSystem(kAsymmetricLoops));
  const SamplePoints grid = SamplePoints::Grid({-0.2L, 0.2L, 41}, {-0.1L, 0.1L, 41}, {0, 0.3L, 45});
  std::string table;
  ASSERT_TRUE(WriteFieldCsv(
      source, grid, [&](std::string_view s) { table += s; }, nullptr));
  const std::vector<std::string> lines = Lines(table);
  ASSERT_EQ(lines.size(), 1 + 41 * 41 * 45);
  EXPECT_EQ(lines[0] + "\r\n", kCsvHeader);
  const Induction centre = source.At(0, 0, 0);
  for (std::int64_t i : {std::int64_t{0}, std::int64_t{65535}, std::int64_t{65536},
                         std::int64_t{70000}, grid.Count() - 1}) {
    std::string row;
    AppendCsvRow(row, SampleAt(source, centre, grid.At(i)));
    EXPECT_EQ(lines[i + 1] + "\r\n", row) << "row " << i;
  }
}

TEST(FieldCsvTest, DeviationColumnIsTheVectorDeviationFromTheCentre) {
  const ThinTurnSource source(LoopSystem(kAsymmetricLoops));
  const Induction centre = source.At(0, 0, 0);
  const FieldSample s = SampleAt(source, centre, {0.13L, -0.21L, 0.17L});
  const long double expected = std::hypot(s.b.x - centre.x, s.b.y - centre.y, s.b.z - centre.z) /
                               std::hypot(centre.x, centre.y, centre.z);
  EXPECT_NEAR(s.deviation, expected, 1E-17L);
  EXPECT_NEAR(s.modulus, std::hypot(s.b.x, s.b.y, s.b.z), 1E-25L);
}

TEST(FieldCsvTest, ProgressThatSaysStopEndsTheTable) {
  const ThinTurnSource source(LoopSystem(kAsymmetricLoops));
  const SamplePoints line = SamplePoints::Line({0, 0, 0}, {0, 0, 0.3L}, 200000);
  std::size_t bytes = 0;
  std::int64_t calls = 0;
  const bool complete = WriteFieldCsv(
      source, line, [&](std::string_view s) { bytes += s.size(); },
      [&](std::int64_t rows) { return ++calls < 2 && rows < 200000; });
  EXPECT_FALSE(complete);
  EXPECT_EQ(calls, 2);
  EXPECT_LT(bytes, 200000u * 100);
}

}  // namespace
}  // namespace tessavar::analysis
