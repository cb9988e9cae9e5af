// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/merritt_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "default_texts.h"

namespace tessavar {
namespace {

using testing::DefaultInputTexts;
using testing::Views;

// "box <- source" for a box copied from another, "box = text" otherwise. The one place that
// reads how a write names its boxes.
std::string Describe(const TextWrite& w) {
  return ObjectName(w.field) + (w.source ? " <- " + ObjectName(*w.source) : " = " + w.text);
}

// The box a write goes to.
std::string WrittenBox(const TextWrite& w) {
  const std::string described = Describe(w);
  return described.substr(0, described.find(' '));
}

// The text written into `box`, or "<not written>".
std::string WrittenText(const MerrittTextsResult& r, const std::string& box) {
  const std::string prefix = box + " = ";
  for (const TextWrite& w : r.writes) {
    const std::string described = Describe(w);
    if (described.starts_with(prefix))
      return described.substr(prefix.size());
  }
  return "<not written>";
}

std::vector<std::string> Describe(const std::vector<TextWrite>& writes) {
  std::vector<std::string> out;
  for (const TextWrite& w : writes)
    out.push_back(Describe(w));
  return out;
}

// The writes for a central coil with a1 = 0.5 and a2 = 0.7 (by hand: the outer length
// 0.5 + 1.95 * 0.2 = 0.89, the shifts -+0.2053 * 1.2 = -+0.24636), with `sep` as separator.
std::vector<std::string> ExpectedWrites(const std::string& sep) {
  return {"eb1CENTER <- ea1CENTER",
          "eb2CENTER <- ea2CENTER",
          "ea1LOW <- ea1CENTER",
          "ea1HIGH <- ea1CENTER",
          "ea2LOW = 0" + sep + "89",
          "ea2HIGH = 0" + sep + "89",
          "eb1LOW <- ea1LOW",
          "eb1HIGH <- ea1HIGH",
          "eb2LOW <- ea2LOW",
          "eb2HIGH <- ea2HIGH",
          "eHLOW <- eHCENTER",
          "eHHIGH <- eHCENTER",
          "eDLOW <- eDCENTER",
          "eDHIGH <- eDCENTER",
          "eLambdaLOW <- eLambdaCENTER",
          "eLambdaHIGH <- eLambdaCENTER",
          "ezLOW = -0" + sep + "24636",
          "ezHIGH = 0" + sep + "24636",
          "eRoeLOW <- eRoeCENTER",
          "eRoeHIGH <- eRoeCENTER",
          "eRoLOW <- eRoCENTER",
          "eRoHIGH <- eRoCENTER"};
}

TEST(MerrittFromTexts, DerivesTheOuterCoilsFromTheCentralOne) {
  for (char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    auto texts = DefaultInputTexts(separator);
    texts[InputIndex("ea1CENTER")] = std::string("0") + separator + "5";
    texts[InputIndex("ea2CENTER")] = std::string("0") + separator + "7";
    texts[InputIndex("ea2LOW")] = "not read";
    texts[InputIndex("eb2CENTER")] = "not read";
    texts[InputIndex("ezCENTER")] = "not read";
    CoilSystem s;
    const MerrittTextsResult r = MerrittFromTexts(s, Views(texts), separator);
    ASSERT_EQ(r.outcome, CommandOutcome::kComputed) << r.message;
    EXPECT_EQ(Describe(r.writes), ExpectedWrites(std::string(1, separator)));
    EXPECT_EQ(s.a1[CENTER], 0.5L);
    EXPECT_EQ(s.a2[CENTER], 0.7L);
    EXPECT_EQ(s.Ro[CENTER], 8700);
    EXPECT_EQ(s.a2[LOW], 0);  // the outer coils get texts only
  }
}

TEST(MerrittFromTexts, StopsAtTheFirstCentralTextThatDoesNotConvert) {
  auto texts = DefaultInputTexts();
  texts[InputIndex("eDCENTER")] = "1,5";
  texts[InputIndex("eRoCENTER")] = "x";
  CoilSystem s;
  s.D[CENTER] = s.Ro[CENTER] = 42;
  const MerrittTextsResult r = MerrittFromTexts(s, Views(texts), '.');
  EXPECT_EQ(r.outcome, CommandOutcome::kConversionError);
  EXPECT_EQ(r.failedInput, InputIndex("eDCENTER"));
  EXPECT_EQ(r.message, "'1,5' is not a valid floating point value");
  EXPECT_TRUE(r.writes.empty());
  EXPECT_EQ(s.H[CENTER], 0.03L);  // read before D
  EXPECT_EQ(s.D[CENTER], 42);
  EXPECT_EQ(s.Ro[CENTER], 42);
}

// The computed texts have six significant digits, halves rounded up, and an exponent without
// padding outside the fixed range. By hand (exact decimals): outer length a1 + 1.95 (a2 - a1),
// shifts -+0.2053 (a1 + a2).
TEST(MerrittFromTexts, ComputedTextsHaveSixDigits) {
  struct Case {
    const char* name;
    const char* a1;
    const char* a2;
    const char* outer;
    const char* shift;
  };
  for (const Case& c : {
           // 3.4012245E-7 and 7.35021219E-8.
           Case{"small, with exponents", "1.23456E-7", "2.34567E-7", "3.40122E-7", "7.35021E-8"},
           // 3401233.45 and 735024.2985.
           Case{"large, the outer length with an exponent", "1234567", "2345678", "3.40123E6",
                "735024"},
           // 0.077235 and 0.01188687.
           Case{"fixed, rounded to six digits", "0.0123", "0.0456", "0.077235", "0.0118869"},
           // 0.27271605045 and 0.0664056787817.
           Case{"a long a1", "0.123456789", "0.2", "0.272716", "0.0664057"},
           // 2.95E-5 and 6.159E-6: four digits, the rest zeros.
           Case{"small, trailing zeros dropped", "0.00001", "0.00002", "2.95E-5", "6.159E-6"},
           // 0.3 + 1.95 (-0.1) = 0.105 and 0.2053 * 0.5 = 0.10265: nothing checks the order.
           Case{"a2 below a1", "0.3", "0.2", "0.105", "0.10265"},
       }) {
    SCOPED_TRACE(c.name);
    auto texts = DefaultInputTexts();
    texts[InputIndex("ea1CENTER")] = c.a1;
    texts[InputIndex("ea2CENTER")] = c.a2;
    CoilSystem s;
    const MerrittTextsResult r = MerrittFromTexts(s, Views(texts), '.');
    ASSERT_EQ(r.outcome, CommandOutcome::kComputed) << r.message;
    EXPECT_EQ(WrittenText(r, "ea2LOW"), c.outer);
    EXPECT_EQ(WrittenText(r, "ea2HIGH"), c.outer);
    EXPECT_EQ(WrittenText(r, "ezLOW"), std::string("-") + c.shift);
    EXPECT_EQ(WrittenText(r, "ezHIGH"), c.shift);
  }
}

// An overflow stops the writes at the value that overflows; those before it are kept.
TEST(MerrittFromTexts, AFaultKeepsTheWritesBeforeIt) {
  struct Case {
    const char* name;
    const char* a1;
    const char* a2;
    std::size_t writes;
  };
  for (const Case& c : {
           // a2 - a1 = 2E4932 overflows: the outer length is the fifth write.
           Case{"outer length", "-1E4932", "1E4932", 4},
           // a2 - a1 = 0, but a2 + a1 = 2E4932 overflows: the lower shift is the 17th write.
           Case{"shift", "1E4932", "1E4932", 16},
       }) {
    SCOPED_TRACE(c.name);
    auto texts = DefaultInputTexts();
    texts[InputIndex("ea1CENTER")] = c.a1;
    texts[InputIndex("ea2CENTER")] = c.a2;
    CoilSystem s;
    const MerrittTextsResult r = MerrittFromTexts(s, Views(texts), '.');
    EXPECT_EQ(r.outcome, CommandOutcome::kArithmeticFault);
    EXPECT_EQ(r.message, "Floating point overflow");
    const auto all = ExpectedWrites(".");
    ASSERT_EQ(r.writes.size(), c.writes);
    for (std::size_t i = 0; i < c.writes; ++i) {
      // The copies as without a fault; the outer length, a huge value here, by its box alone.
      if (all[i].find(" <- ") == std::string::npos)
        EXPECT_EQ(WrittenBox(r.writes[i]), all[i].substr(0, all[i].find(' '))) << i;
      else
        EXPECT_EQ(Describe(r.writes[i]), all[i]);
    }
  }
}

// Writes made in order: a copy reads its source as the writes before it left it, and a result
// box (a hole width) holds its text for later copies without being an input.
TEST(TextsAfterWrites, MakesTheWritesInOrder) {
  const std::array<std::string, kInputCount> before = DefaultInputTexts();
  const std::vector<TextWrite> writes = {
      {BoxNamed("ea2LOW"), std::nullopt, "2"}, {BoxNamed("eb2LOW"), BoxNamed("ea2LOW"), ""},
      {BoxNamed("eb1LOW"), std::nullopt, "7"}, {BoxNamed("ea1HIGH"), BoxNamed("eb1LOW"), ""},
      {BoxNamed("ea2LOW"), std::nullopt, "3"},
  };
  std::vector<std::string> written;
  const std::array<std::string, kInputCount> after =
      TextsAfterWrites(Views(before), writes, &written);
  EXPECT_EQ(written, (std::vector<std::string>{"2", "2", "7", "7", "3"}));
  std::array<std::string, kInputCount> expected = before;
  expected[InputIndex("ea2LOW")] = "3";
  expected[InputIndex("eb2LOW")] = "2";
  expected[InputIndex("ea1HIGH")] = "7";
  EXPECT_EQ(after, expected);
}

}  // namespace
}  // namespace tessavar
