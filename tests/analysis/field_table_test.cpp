// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/table/field_csv.h"
#include "analysis/table/field_npy.h"
#include "analysis/table/sample_points.h"
#include "tests/analysis/loop_layouts.h"
#include "tests/text/russian_locale.h"

namespace tessavar::analysis {
namespace {

using testing::kAsymmetricLoops;
using testing::LoopSystem;

// Checks the sample point lists, the CSV number format and the two writers that turn a field model
// and its points into a CSV table or a numpy file. The writers hand their output in pieces to a
// sink, which the tests join into one string, and report to a progress callback whose false return
// ends the run and makes the writer return false. Most table tests then recompute rows with
// SampleAt from the same source and centre, and compare them in the column order that ColumnValue
// sets for both formats. The last tests watch how soon a stopped run ends.
TEST(SamplePointsTest, LineMeetsBothEndsExactly) {
  const Vector3 from{0.1L, -0.3L, 0.7L};
  const Vector3 to{-0.2L, 0.9L, 0.3L};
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
  // Each axis is first, last, count: 2 values of x, 1 of y and 3 of z give 2 * 1 * 3 = 6 points.
  // The y axis shows that a count of 1 with equal ends yields that one value.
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
  // The limit itself is allowed: 10000 * 10000 = 1E8 points pass, and doubling them on the next
  // line is refused.
  EXPECT_EQ(GridPointCount(10000, 10000, 1), kMaxSamplePoints);
  EXPECT_EQ(GridPointCount(10000, 10000, 2), -1);
  EXPECT_EQ(GridPointCount(100000, 100000, 100000), -1);  // 1E15 overflows no integer here
  // The square of INT64_MAX fits no 64-bit integer and signed overflow is undefined, so the size
  // has to be tested before the factors are multiplied.
  EXPECT_EQ(GridPointCount(INT64_MAX, INT64_MAX, 2), -1);
  EXPECT_EQ(GridPointCount(0, 5, 5), -1);
}

// Every 80-bit value, denormals and extremes included, reads back as itself: strtold is the
// independent judge.
std::vector<long double> SampleValues() {
  // The random values below stay well inside the normal range, so the extremes, the denormal
  // LDBL_TRUE_MIN and the negative zero are covered by this list alone.
  std::vector<long double> values = {0.5L,     0.1L,          -0.0L,     1E-300L,      LDBL_MAX,
                                     LDBL_MIN, LDBL_TRUE_MIN, -LDBL_MIN, 123456789.0L, 1.0L / 3};
  // A fixed seed repeats the same sequence on each run, so a failing value can be found again.
  std::mt19937_64 random(20);
  // These are powers of two, as std::ldexp takes them: 10 * 2^4900 is still far below LDBL_MAX.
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
    // A comma inside a number would split it into two columns.
    ASSERT_EQ(text.find(','), std::string::npos) << text;
    char* end = nullptr;
    // strtold reads "." only in the C locale, so the check itself runs there.
    const long double back = std::strtold(text.c_str(), &end);
    // The whole text must be used up; strtold would otherwise accept a valid beginning and ignore
    // what follows it.
    ASSERT_EQ(*end, '\0') << text;
    ASSERT_EQ(back, v) << text;
    // -0.0 and 0.0 compare equal, so a lost minus sign shows only in the sign bit.
    ASSERT_EQ(std::signbit(back), std::signbit(v)) << text;
  }
}

TEST(CsvNumberTest, EveryValueReadsBackExactly) {
  ExpectRoundTrip();
  std::string text;
  AppendCsvNumber(text, 0.5L);
  EXPECT_EQ(text, "0.5");
}

// Russian number formatting has a decimal comma. The expected text is compared directly here,
// because strtold follows the locale as well.
class CsvNumberRussianTest : public InRussianLocale<::testing::Test> {};

TEST_F(CsvNumberRussianTest, TheProcessLocaleChangesNoDigit) {
  std::string text;
  AppendCsvNumber(text, 0.1L);
  // These are 21 significant digits, as many as a 64-bit mantissa needs to read back exactly. 0.1L
  // lies about 1.36E-21 above 0.1, hence the final 1.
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

// Column runs from 0 to 8 and is not checked here. The order must match both the CSV header and
// the field names of the numpy header.
long double ColumnValue(const FieldSample& s, int column) {
  const long double values[] = {s.p.x, s.p.y,     s.p.z,   s.b.x,      s.b.y,
                                s.b.z, s.modulus, s.angle, s.deviation};
  return values[column];
}

// Many batches, formatted on all cores: every row comes in the order of the points, with its
// columns in the header's order, and each number reads back as the sample's own value.
TEST(FieldCsvTest, EveryRowOfEveryBatchHoldsItsPointsSample) {
  const ThinTurnSource source(LoopSystem(kAsymmetricLoops));
  const SamplePoints grid = SamplePoints::Grid({-0.2L, 0.2L, 41}, {-0.1L, 0.1L, 41}, {0, 0.3L, 45});
  std::string table;
  std::int64_t batches = 0;
  // This progress callback never stops the run, as the count it returns on is already 1 at the
  // first call; it only counts the batches.
  ASSERT_TRUE(WriteFieldCsv(
      source, grid, [&](std::string_view s) { table += s; },
      [&](std::int64_t) { return ++batches > 0; }));
  // With several batches, the row checks below also cover the borders between them.
  EXPECT_GT(batches, 3);
  const std::vector<std::string> lines = Lines(table);
  ASSERT_EQ(lines.size(), 1 + 41 * 41 * 45);
  // Lines has cut the CRLF off, while kCsvHeader includes it.
  EXPECT_EQ(lines[0] + "\r\n", kCsvHeader);
  const Vector3 centre = source.At(0, 0, 0);
  for (std::int64_t i = 0; i < grid.Count(); ++i) {
    const FieldSample s = SampleAt(source, centre, grid.At(i));
    // Row i stands one line further down, after the header.
    const char* text = lines[static_cast<std::size_t>(i + 1)].c_str();
    for (int column = 0; column < 9; ++column) {
      char* end = nullptr;
      const long double back = std::strtold(text, &end);
      ASSERT_EQ(back, ColumnValue(s, column)) << "row " << i << ", column " << column;
      ASSERT_EQ(*end, column < 8 ? ',' : '\0') << "row " << i;
      // Steps over the comma to the next number. After column 8 the pointer is past the
      // terminator, but the loop ends before it is read.
      text = end + 1;
    }
  }
}

// A list of points gives the rows of the same points on a line.
TEST(FieldCsvTest, AListOfPointsGivesTheRowsOfItsPoints) {
  const ThinTurnSource source(LoopSystem(kAsymmetricLoops));
  const SamplePoints line = SamplePoints::Line({0.3L, -0.1L, 0}, {-0.1L, 0.2L, 0.4L}, 3000);
  std::vector<Vector3> list;
  for (std::int64_t i = 0; i < line.Count(); ++i)
    list.push_back(line.At(i));
  std::string fromLine, fromList;
  // A null progress callback is allowed: the table is then written to its end.
  ASSERT_TRUE(WriteFieldCsv(
      source, line, [&](std::string_view s) { fromLine += s; }, nullptr));
  ASSERT_TRUE(WriteFieldCsv(
      source, TablePoints(list), [&](std::string_view s) { fromList += s; }, nullptr));
  EXPECT_EQ(fromList, fromLine);
}

// The numpy file: its header as numpy's format 1.0 describes it, and records that hold every
// column of every sample, rounded to float64 or whole.
TEST(FieldNpyTest, RecordsHoldEverySampleInTheHeadersLayout) {
  const ThinTurnSource source(LoopSystem(kAsymmetricLoops));
  // 21 * 11 * 45 = 10395 points, the number the shape and the file size below are checked against.
  const SamplePoints grid = SamplePoints::Grid({-0.2L, 0.2L, 21}, {-0.1L, 0.1L, 11}, {0, 0.3L, 45});
  const Vector3 centre = source.At(0, 0, 0);
  for (NpyNumber number : {NpyNumber::kFloat64, NpyNumber::kLongDouble}) {
    std::string file;
    ASSERT_TRUE(WriteFieldNpy(
        source, grid, number, [&](std::string_view s) { file += s; }, nullptr));
    // The length 8 is given because the literal ends in a zero byte, at which a plain C string
    // would be cut.
    ASSERT_EQ(file.compare(0, 8, std::string("\x93NUMPY\x01\x00", 8)), 0);
    // The header length is stored low byte first. Going through unsigned char keeps bytes above
    // 127 from turning negative where char is signed.
    const std::size_t headerLength =
        static_cast<unsigned char>(file[8]) +
        256 * static_cast<std::size_t>(static_cast<unsigned char>(file[9]));
    // Six bytes of magic, two of version and two of length come before the header text.
    const std::size_t dataStart = 10 + headerLength;
    EXPECT_EQ(dataStart % 64, 0u);
    EXPECT_EQ(file[dataStart - 1], '\n');
    const std::string header = file.substr(10, headerLength);
    const std::string type = number == NpyNumber::kFloat64 ? "'<f8'" : "'<f16'";
    EXPECT_NE(header.find("{'descr': [('x', " + type + "), ('y', " + type + "), ('z', " + type +
                          "), ('Bx', " + type + "), ('By', " + type + "), ('Bz', " + type +
                          "), ('B', " + type + "), ('angle', " + type + "), ('deviation', " + type +
                          ")], 'fortran_order': False, 'shape': (10395,), }"),
              std::string::npos)
        << header;
    const std::size_t size = number == NpyNumber::kFloat64 ? 8 : 16;
    ASSERT_EQ(file.size(), dataStart + 10395 * 9 * size);
    for (std::int64_t i = 0; i < grid.Count(); ++i) {
      const FieldSample s = SampleAt(source, centre, grid.At(i));
      for (int column = 0; column < 9; ++column) {
        // Records follow each other without gaps: with float64, row 2, column 3 starts (2 * 9 + 3)
        // * 8 = 168 bytes into the data.
        const char* at =
            file.data() + dataStart + (static_cast<std::size_t>(i) * 9 + column) * size;
        if (number == NpyNumber::kFloat64) {
          double value;
          std::memcpy(&value, at, 8);
          ASSERT_EQ(value, static_cast<double>(ColumnValue(s, column))) << i << " " << column;
        } else {
          long double value = 0;
          // An 80-bit long double has 10 bytes of value; the other 6 of its 16 are padding, which
          // the file must hold as zeros.
          std::memcpy(&value, at, 10);
          ASSERT_EQ(value, ColumnValue(s, column)) << i << " " << column;
          ASSERT_EQ(std::string(at + 10, 6), std::string(6, '\0'));
        }
      }
    }
  }
}

// A model that costs a millisecond a point (as a fine winding does) is still stopped within a
// fraction of a second: the batches follow the measured rate.
class SlowSource final : public FieldSource {
 public:
  // The field is 1 at the origin, so the deviation, which is relative to the centre, has a divisor
  // other than zero. The method keeps no state, so it can run on several threads at once.
  Vector3 At(long double, long double, long double z) const override {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return {0, 0, 1 + z};
  }
  std::string ModelName() const override { return "slow"; }
  long double RelativeErrorEstimate() const override { return 0; }
};

TEST(FieldCsvTest, ACostlyModelStopsWithinAFractionOfASecond) {
  const SlowSource source;
  // A million points at a millisecond each would take 1000 seconds on one thread.
  const SamplePoints line = SamplePoints::Line({0, 0, 0}, {0, 0, 1}, 1000000);
  int calls = 0;
  const auto start = std::chrono::steady_clock::now();
  // The fourth progress call returns false, so the 1.5 seconds below have to cover four batches.
  const bool complete = WriteFieldCsv(
      source, line, [](std::string_view) {}, [&](std::int64_t) { return ++calls < 4; });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(complete);
  EXPECT_LT(seconds, 1.5);
}

TEST(FieldCsvTest, DeviationColumnIsTheVectorDeviationFromTheCentre) {
  const ThinTurnSource source(LoopSystem(kAsymmetricLoops));
  const Vector3 centre = source.At(0, 0, 0);
  const FieldSample s = SampleAt(source, centre, {0.13L, -0.21L, 0.17L});
  // The length of the difference vector is taken, not the difference of the lengths: a field that
  // only turns still deviates.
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
  // The second call says stop, and no further call may follow it.
  EXPECT_EQ(calls, 2);
  EXPECT_LT(bytes, 200000u * 100);
}

}  // namespace
}  // namespace tessavar::analysis
