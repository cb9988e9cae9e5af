// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "text/parse_number.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "extended_limits.h"

#include "russian_locale.h"

namespace tessavar {
namespace {

using namespace std::string_view_literals;

using testing::kLargest;
using testing::kSmallestDenormal;
using testing::kSmallestNormal;
// The subtraction is exact: the spacing just below the smallest normal number equals the smallest
// denormal, so the result is the next value down and no rounding enters the reference.
constexpr long double kLargestDenormal = kSmallestNormal - kSmallestDenormal;
// Converts to an empty optional in a row's expected field, so a rejection reads differently from
// an expected value of zero.
constexpr std::nullopt_t kRejected = std::nullopt;

// With '.' and ',' in other rows, these three bring the separator through each UTF-8 length from
// one byte to four.
constexpr char32_t kArabicSeparator = U'\u066B';      // "٫", two bytes in UTF-8
constexpr char32_t kDecimalSeparatorKey = U'\u2396';  // "⎖", three bytes
constexpr char32_t kFourByteSeparator = U'\U0001F600';

// The compiler's own decimal spelling of its limits, an independent reference; drops the "L".
#define TESSAVAR_STRINGIFY2(x) #x
// The second level is needed because # does not expand its operand: used directly on __LDBL_MAX__
// it would give the macro's name, not its digits.
#define TESSAVAR_STRINGIFY(x) TESSAVAR_STRINGIFY2(x)
// Drops the last character whatever it is, so the argument must end in a one-letter suffix. The
// returned view points into the argument, which here is a string literal and outlives the tests.
constexpr std::string_view WithoutSuffix(std::string_view literal) {
  return literal.substr(0, literal.size() - 1);
}

struct ParseRow {
  // Becomes the last part of the GoogleTest name, so it must consist of letters and digits and be
  // unique within each instantiation that uses the row.
  const char* name;
  // A view, so it must refer to storage that outlives the tests, as literals do. A text containing
  // a NUL needs the sv suffix, because construction from a plain literal stops at the first NUL.
  std::string_view text;
  char32_t separator;
  std::optional<long double> expected;  // empty: rejected
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in a
// failure, not the bytes of the struct.
void PrintTo(const ParseRow& row, std::ostream* os) {
  *os << row.name;
}

std::string RowName(const ::testing::TestParamInfo<ParseRow>& info) {
  return info.param.name;
}

// The examples of the accepted syntax. Expected values are the compiler's conversions of the same
// decimals, so they are correctly rounded independently of the code under test.
const ParseRow kExampleRows[] = {
    {"Integer", "12", '.', 12.0L},
    {"LeadingZeros", "00012", '.', 12.0L},
    {"LowerCaseExponent", "1e-3", '.', 1e-3L},
    {"UpperCaseExponent", "1E-3", '.', 1E-3L},
    {"SignAndFractionOnly", "+.5", '.', 0.5L},
    {"TrailingSeparator", "5.", '.', 5.0L},
    {"LoneSeparator", ".", '.', 0.0L},
    {"NegativeLoneSeparator", "-.", '.', -0.0L},
    {"EmptyExponent", "1E", '.', 1.0L},
    {"SignedEmptyExponent", "1E+", '.', 1.0L},
    {"Resistivity", "1.67E-8", '.', 1.67E-8L},
    {"Exponent500", "1E500", '.', 1E500L},
    {"Exponent5000", "1E5000", '.', kRejected},
    {"NegativeExponent5000", "1E-5000", '.', kRejected},
    {"Exponent4933", "1E4933", '.', kRejected},
    {"Empty", "", '.', kRejected},
    {"LoneSign", "+", '.', kRejected},
    {"ExponentFirst", "E5", '.', kRejected},
    {"CommaWhenPoint", "1,5", '.', kRejected},
    {"ThousandsBlank", "1 000", '.', kRejected},
    {"SecondSeparator", "1.2.3", '.', kRejected},
    {"DoubleSign", "--1", '.', kRejected},
    {"Hexadecimal", "0x10", '.', kRejected},
    {"CommaSeparator", "0,99", ',', 0.99L},
    {"PointWhenComma", "0.99", ',', kRejected},
};

// The limit on the written exponent is separate from the range of the value. 1E-4999 is read and
// rounds to zero, but 1E-5000 is rejected although it too would be zero. Leading zeros do not
// count towards the limit, and digits before the exponent can bring a value back into range:
// 0.0001E4936 is 1E4932.
const ParseRow kExponentRows[] = {
    {"Exponent499", "1E499", '.', 1E499L},
    {"ExponentLeadingZeros", "1E0000000499", '.', 1E499L},
    {"Exponent4999ReadButBeyondRange", "1E4999", '.', kRejected},
    {"NegativeExponent4999ReadAsZero", "1E-4999", '.', 0.0L},
    {"NegativeTextExponent4999", "-1E-4999", '.', -0.0L},
    {"ExponentDigitAfter500", "1E5001", '.', kRejected},
    {"ExponentDigitAfter500WithZeros", "1E0005000", '.', kRejected},
    {"ExponentDigitAfter4999", "1E49990", '.', kRejected},
    {"ExponentDigitAfterNegative500", "1E-5000", '.', kRejected},
    {"ZeroWithLargestExponent", "0E4999", '.', 0.0L},
    {"FractionLiftedByExponent", "0.0001E4936", '.', 1E4932L},
    {"IntegerLoweredByExponent", "100000000000000000000E-4950", '.', 1E-4930L},
    {"SeparatorThenExponent", "1.E5", '.', 1E5L},
    {"LoneSeparatorWithExponent", ".E5", '.', 0.0L},
    {"ExponentWithSignOnly", "1E-", '.', 1.0L},
    {"ExponentTwoSigns", "1E+-5", '.', kRejected},
    {"ExponentFraction", "1e5.5", '.', kRejected},
    {"ExponentLetterOnly", "E", '.', kRejected},
    {"SignedExponentFirst", "-E5", '.', kRejected},
    {"SignThenSign", "+-1", '.', kRejected},
    {"TwoSeparators", "1..", '.', kRejected},
    {"Infinity", "inf", '.', kRejected},
    {"NotANumber", "nan", '.', kRejected},
};

// The two ends differ: too large is rejected, too small becomes a zero that keeps its sign. Half
// the smallest denormal is about 1.8226E-4951, so 1.823E-4951 rounds up to the denormal and
// 1.822E-4951 down to zero. 1.18973149535723177E4932 looks like the largest value but exceeds it
// by about 5E4914, far more than half a spacing, so it is rejected.
const ParseRow kRangeRows[] = {
    {"Power4932", "1E4932", '.', 1E4932L},
    {"Power4932Negative", "-1E4932", '.', -1E4932L},
    {"AboveLargest", "1.2E4932", '.', kRejected},
    {"LargestRoundedTo18Digits", "1.18973149535723177E4932", '.', kRejected},
    {"LargestNormal", WithoutSuffix(TESSAVAR_STRINGIFY(__LDBL_MAX__)), '.', kLargest},
    {"LargestNormalShort", "1.18973149535723176502E4932", '.', kLargest},
    {"NegativeLargestNormal", "-1.18973149535723176502E4932", '.', -kLargest},
    {"SmallestNormal", WithoutSuffix(TESSAVAR_STRINGIFY(__LDBL_MIN__)), '.', kSmallestNormal},
    {"LargestDenormal", "3.362103143112093505898157864E-4932", '.', kLargestDenormal},
    {"SmallestDenormal", WithoutSuffix(TESSAVAR_STRINGIFY(__LDBL_DENORM_MIN__)), '.',
     kSmallestDenormal},
    {"NegativeSmallestDenormal", "-3.6451995318824746025E-4951", '.', -kSmallestDenormal},
    {"TwoSmallestDenormals", "7.29E-4951", '.', 2 * kSmallestDenormal},
    {"AboveHalfSmallestDenormal", "1.823E-4951", '.', kSmallestDenormal},
    {"BelowHalfSmallestDenormal", "1.822E-4951", '.', 0.0L},
    {"FarBelowRange", "0.000001E-4999", '.', 0.0L},
    {"NegativeFarBelowRange", "-1E-4999", '.', -0.0L},
};

// Blanks and control characters, NUL included, are dropped at the ends but rejected inside; DEL
// and the no-break space are rejected even at the ends. Some literals are split because an escape
// would swallow the digits after it: "\x1f12" would be one hexadecimal escape, and "1\02" would
// hold the character 2 instead of a NUL and a digit.
const ParseRow kBlankRows[] = {
    {"BlanksAround", "  12  ", '.', 12.0L},
    {"ControlsAround",
     "\t\r\n\x01\x1f"
     "12\x0b\x1e",
     '.', 12.0L},
    {"NulAround", "\0 12\0"sv, '.', 12.0L},
    {"BlanksOnly", " \t\r\n ", '.', kRejected},
    {"TabInside", "1\t2", '.', kRejected},
    {"BlankAfterSign", "- 1", '.', kRejected},
    {"BlankBeforeExponent", "1 E5", '.', kRejected},
    {"BlankInExponent", "1E 5", '.', kRejected},
    {"NulInside",
     "1\0"
     "2"sv,
     '.', kRejected},
    {"DeleteAfter", "12\x7f", '.', kRejected},
    {"NoBreakSpaceBefore",
     "\u00a0"
     "12",
     '.', kRejected},
};

// The separator must match with all its bytes: U+066B is D9 AB, so a lone D9 is rejected. A
// separator value that is no Unicode character, a surrogate or one above U+10FFFF, makes the point
// the separator. Digits and the exponent letter must be ASCII, however similar others look.
const ParseRow kUnicodeRows[] = {
    {"ArabicSeparator", "0\u066B5", kArabicSeparator, 0.5L},
    {"ArabicSeparatorExponent", "-1\u066B5E-3", kArabicSeparator, -1.5E-3L},
    {"ArabicLoneSeparator", "\u066B", kArabicSeparator, 0.0L},
    {"ArabicSignedLoneSeparator", "-\u066B", kArabicSeparator, -0.0L},
    {"ArabicSeparatorRejectsPoint", "0.5", kArabicSeparator, kRejected},
    {"ArabicSeparatorFirstByteOnly",
     "0\xd9"
     "5",
     kArabicSeparator, kRejected},
    {"ArabicSeparatorTwice", "0\u066B\u066B5", kArabicSeparator, kRejected},
    {"DecimalSeparatorKey", "2\u239675", kDecimalSeparatorKey, 2.75L},
    {"DecimalSeparatorKeyTruncated",
     "2\xe2\x8e"
     "75",
     kDecimalSeparatorKey, kRejected},
    {"FourByteSeparator", "3\U0001F60025", kFourByteSeparator, 3.25L},
    {"SurrogateStandsForPoint", "1.5", U'\xD800', 1.5L},
    {"BeyondUnicodeStandsForPoint", "1.5", char32_t{0x110000}, 1.5L},
    {"CyrillicExponentLetter", "1\u04155", '.', kRejected},
    {"CyrillicWord", "\u043f\u0440\u0438\u0432\u0435\u0442", '.', kRejected},
    {"CyrillicAfterNumber", "12\u0440", '.', kRejected},
    {"ArabicIndicDigits", "\u0661\u0662", '.', kRejected},
    {"FullwidthDigits", "\uff11\uff12", '.', kRejected},
};

// Checks both entry points on one row, so they cannot drift apart: where TryParseNumber returns
// empty, ParseNumber must throw ConversionError, and where one gives a value the other must give
// the same.
void ExpectRow(const ParseRow& row) {
  const std::optional<long double> result = TryParseNumber(row.text, row.separator);
  if (!row.expected) {
    // The streamed part is evaluated only when the expectation fails, which is when result holds a
    // value, so the dereference is valid there.
    EXPECT_FALSE(result.has_value()) << "accepted as " << *result;
    EXPECT_THROW(ParseNumber(row.text, row.separator), ConversionError);
    return;
  }
  // Must be an ASSERT, which leaves the function on failure, because the lines below dereference
  // result.
  ASSERT_TRUE(result.has_value()) << "rejected";
  // Compared without tolerance: a result one unit off in the last place is a failure.
  EXPECT_EQ(*result, *row.expected);
  // Needed besides the comparison above because -0.0 equals 0.0: without it "-." could lose its
  // sign unnoticed.
  EXPECT_EQ(std::signbit(*result), std::signbit(*row.expected)) << "sign of zero";
  EXPECT_EQ(ParseNumber(row.text, row.separator), *row.expected);
}

// Joins the tables for a single instantiation, so a row name must be unique across all five of
// them, not just within its own.
std::vector<ParseRow> AllRows() {
  std::vector<ParseRow> rows;
  // Spans give arrays of different lengths one element type. A new table must be added here too,
  // or it runs only outside the Russian locale.
  const std::span<const ParseRow> tables[] = {kExampleRows, kExponentRows, kRangeRows, kBlankRows,
                                              kUnicodeRows};
  for (const auto table : tables) {
    rows.insert(rows.end(), table.begin(), table.end());
  }
  return rows;
}

class ParseTable : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseTable, AcceptsOrRejects) {
  ExpectRow(GetParam());
}

// One instantiation per table, so the test name shows both:
// Examples/ParseTable.AcceptsOrRejects/Integer.
INSTANTIATE_TEST_SUITE_P(Examples, ParseTable, ::testing::ValuesIn(kExampleRows), RowName);
INSTANTIATE_TEST_SUITE_P(Exponent, ParseTable, ::testing::ValuesIn(kExponentRows), RowName);
INSTANTIATE_TEST_SUITE_P(Range, ParseTable, ::testing::ValuesIn(kRangeRows), RowName);
INSTANTIATE_TEST_SUITE_P(Blanks, ParseTable, ::testing::ValuesIn(kBlankRows), RowName);
INSTANTIATE_TEST_SUITE_P(Unicode, ParseTable, ::testing::ValuesIn(kUnicodeRows), RowName);

// The same table with the process locale set as the window toolkit sets it.
class ParseTableInRussianLocale : public InRussianLocale<::testing::TestWithParam<ParseRow>> {};

// The separator comes from the row alone, so the expectations stay the same: "1,5" with '.' is
// still rejected under this locale.
TEST_P(ParseTableInRussianLocale, AcceptsOrRejects) {
  ExpectRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(AllRows, ParseTableInRussianLocale, ::testing::ValuesIn(AllRows()),
                         RowName);

// Each text must be one that ParseNumber rejects, since an accepted one fails the test.
struct MessageRow {
  const char* name;
  std::string_view text;
  char32_t separator;
  std::string_view message;
};

void PrintTo(const MessageRow& row, std::ostream* os) {
  *os << row.name;
}

class ParseMessage : public ::testing::TestWithParam<MessageRow> {};

// Only the ends are trimmed in the echo; inner control characters stay byte for byte, as the
// InnerControlKept row shows.
TEST_P(ParseMessage, EchoesTheTrimmedText) {
  const MessageRow& row = GetParam();
  try {
    ParseNumber(row.text, row.separator);
    FAIL() << "accepted";
  } catch (const ConversionError& error) {
    // The view ends at the first NUL of what(), so a row whose echo contains a NUL cannot be
    // checked in full here.
    EXPECT_EQ(std::string_view(error.what()), row.message);
  }
}

// A number beyond the range gets the same message as a syntax error, as the 1E4933 row shows.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseMessage,
    ::testing::Values(
        MessageRow{"Empty", "", '.', "'' is not a valid floating point value"},
        MessageRow{"BlanksOnly", " \t\r\n ", '.', "'' is not a valid floating point value"},
        MessageRow{"CommaWhenPoint", "1,5", '.', "'1,5' is not a valid floating point value"},
        MessageRow{"PointWhenComma", "0.99", ',', "'0.99' is not a valid floating point value"},
        MessageRow{"TrimmedAround", " \t1 000\r\n", '.',
                   "'1 000' is not a valid floating point value"},
        MessageRow{"InnerControlKept",
                   "\x01"
                   "1\x02"
                   "2\x03",
                   '.',
                   "'1\x02"
                   "2' is not a valid floating point value"},
        MessageRow{"Cyrillic", "  \u043f\u0440\u0438\u0432\u0435\u0442\t", '.',
                   "'\u043f\u0440\u0438\u0432\u0435\u0442' is not a valid floating point value"},
        MessageRow{"CyrillicExponentLetter", "1\u04155", '.',
                   "'1\u04155' is not a valid floating point value"},
        MessageRow{"BeyondRange", "1E4933", '.', "'1E4933' is not a valid floating point value"},
        MessageRow{"ArabicSeparatorWithPoint", "0.5", kArabicSeparator,
                   "'0.5' is not a valid floating point value"}),
    [](const auto& info) { return std::string(info.param.name); });

// A long text is echoed as its first 200 characters (Unicode code points, whatever their length
// in bytes) and "…"; one within the bound, whole. Expected echoes are written from the rule by
// hand: n copies of a character, counted.
struct LongTextRow {
  const char* name;
  // Owned strings, unlike the views in the other rows, because these texts are built at run time
  // and a view would outlive its buffer.
  std::string text;
  std::string echo;
};

void PrintTo(const LongTextRow& row, std::ostream* os) {
  *os << row.name;
}

std::string Times(std::size_t n, std::string_view piece) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i)
    out.append(piece);
  return out;
}

// Added on top of the 200 characters, not counted among them, so a cut echo is 201 characters
// long.
const std::string kEllipsis = "\u2026";

// Pairs at 200 and 201 characters pin the bound. Mixed widths show that characters count: 150
// letters and 60 four-byte characters make 210, so the echo keeps 50 of the latter, 350 bytes in
// all before the ellipsis. Trimming comes first: 200 letters with six blanks around them are
// echoed whole.
std::vector<LongTextRow> LongTextRows() {
  return {
      {"TwoHundredLettersWhole", Times(200, "x"), Times(200, "x")},
      {"TwoHundredOneLettersCut", Times(201, "x"), Times(200, "x") + kEllipsis},
      {"TenMillionLettersCut", std::string(10'000'000, 'x'), Times(200, "x") + kEllipsis},
      {"TenMillionDigitsBeyondRangeCut", std::string(10'000'000, '9'), Times(200, "9") + kEllipsis},
      {"TwoByteCharactersCountOnce", Times(201, "\u0436"), Times(200, "\u0436") + kEllipsis},
      {"TwoHundredTwoByteCharactersWhole", Times(200, "\u0436"), Times(200, "\u0436")},
      {"ThreeByteCharactersCountOnce", Times(300, "\u2396"), Times(200, "\u2396") + kEllipsis},
      {"FourByteCharactersCountOnce", Times(150, "x") + Times(60, "\U0001F600"),
       Times(150, "x") + Times(50, "\U0001F600") + kEllipsis},
      {"InnerBlanksCount", "1" + Times(198, " ") + "23", "1" + Times(198, " ") + "2" + kEllipsis},
      {"TrimmedBeforeCounting", "  \t" + Times(200, "x") + "\r\n ", Times(200, "x")},
      // Not UTF-8: a continuation byte with no lead byte counts as one character.
      {"StrayContinuationBytesBounded", Times(300, "\x80"), Times(200, "\x80") + kEllipsis},
  };
}

class LongTextMessage : public ::testing::TestWithParam<LongTextRow> {};

TEST_P(LongTextMessage, EchoesABoundedPrefix) {
  const LongTextRow& row = GetParam();
  // The row's echo has neither quotes nor the fixed ending; both are added here, so the whole
  // message is compared.
  const std::string expected = "'" + row.echo + "' is not a valid floating point value";
  try {
    ParseNumber(row.text, '.');
    FAIL() << "accepted";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, LongTextMessage, ::testing::ValuesIn(LongTextRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// The calculation reads the floating-point status flags to find its faults, so a conversion must
// leave them as it found them, whatever it raised inside, and must not trap.
class ParseFloatingPointState : public ::testing::Test {
 protected:
  // The flags belong to the thread and outlast a test, so whatever earlier tests raised must be
  // cleared before the exact comparisons below.
  void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }
  // Keeps a flag raised on purpose, such as FE_DIVBYZERO, from reaching the tests that follow.
  void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

// The texts cover overflow, the top of the range, a denormal, underflow to zero and ordinary
// inexact values. Flags are not cleared between them, so after a failure the first text reported
// is the one that raised the flag.
TEST_F(ParseFloatingPointState, RaisesNoFlags) {
  for (std::string_view text : {"1E4933", "1E4932", "1E-4950", "1E-4960", "0.1", "1.67E-8"}) {
    TryParseNumber(text, '.');
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << text;
  }
}

// 1E-4950 is denormal and inexact, so its conversion has reason to raise flags of its own.
// Equality with FE_DIVBYZERO alone shows both that the old flag survived and that no other was
// added.
TEST_F(ParseFloatingPointState, KeepsFlagsRaisedBefore) {
  std::feraiseexcept(FE_DIVBYZERO);
  EXPECT_EQ(TryParseNumber("1E-4950", '.'), 1E-4950L);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);
}

// 0.1L lies just above one tenth, so a conversion that followed FE_DOWNWARD or FE_TOWARDZERO would
// give the value below it. The negative text adds the case where upward and downward swap their
// effect on the magnitude.
TEST_F(ParseFloatingPointState, RoundsToNearestInAnyMode) {
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    const auto tenth = TryParseNumber("0.1", '.');
    const auto resistivity = TryParseNumber("-1.67E-8", '.');
    // Restored before the expectations, so that GoogleTest's own code and later tests run in the
    // default mode.
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(tenth, 0.1L) << mode;
    EXPECT_EQ(resistivity, -1.67E-8L) << mode;
  }
}

}  // namespace
}  // namespace tessavar
