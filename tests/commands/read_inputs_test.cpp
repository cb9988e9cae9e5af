// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/read_inputs.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "default_texts.h"

namespace tessavar {
namespace {

using testing::DefaultInputTexts;
using testing::Views;

// Every text converts: each lands in its model value, the source value after the kind.
TEST(ReadInputs, StoresEveryTextThatConverts) {
  auto texts = DefaultInputTexts(',');
  texts[InputAt("ea2HIGH")] = "1,25";
  texts[InputAt("eSource1")] = "  -2,5E1 ";
  for (SourceKind kind : {skVoltage, skCurrent}) {
    CoilSystem s;
    EXPECT_FALSE(ReadInputs(s, Views(texts), kAllInputs, kind, U','));
    EXPECT_EQ(s.a2[HIGH], 1.25L);
    EXPECT_EQ(s.a2[LOW], 1.01L);
    EXPECT_EQ(s.zCoil(LOW), -1);
    EXPECT_EQ(kind == skVoltage ? s.U : s.I, -25);
    EXPECT_EQ(kind == skVoltage ? s.I : s.U, 0);
  }
}

// The first text that does not convert, in the order asked for, is reported with its message;
// the inputs before it are stored and none after it.
TEST(ReadInputs, StopsAtTheFirstTextThatDoesNotConvertInTheOrderGiven) {
  auto texts = DefaultInputTexts();
  texts[InputAt("ea1CENTER")] = "7";
  texts[InputAt("eHCENTER")] = "\t1,5 ";
  texts[InputAt("eRoCENTER")] = "x";
  texts[InputAt("ea1LOW")] = "also not read";
  // Read backwards from eRoCENTER: it fails first, and nothing else is stored.
  const std::array<int, 3> backwards = {InputAt("eRoCENTER"), InputAt("eHCENTER"),
                                        InputAt("ea1CENTER")};
  CoilSystem s;
  const auto unread = ReadInputs(s, Views(texts), backwards, skVoltage, U'.');
  ASSERT_TRUE(unread);
  EXPECT_EQ(unread->input, InputAt("eRoCENTER"));
  EXPECT_EQ(unread->message, "'x' is not a valid floating point value");
  EXPECT_EQ(s.H[CENTER], 0);
  EXPECT_EQ(s.a1[CENTER], 0);

  // Forwards: a1 is stored, H fails with its text trimmed, Ro is never read.
  const std::array<int, 3> forwards = {InputAt("ea1CENTER"), InputAt("eHCENTER"),
                                       InputAt("eRoCENTER")};
  const auto first = ReadInputs(s, Views(texts), forwards, skVoltage, U'.');
  ASSERT_TRUE(first);
  EXPECT_EQ(first->input, InputAt("eHCENTER"));
  EXPECT_EQ(first->message, "'1,5' is not a valid floating point value");
  EXPECT_EQ(s.a1[CENTER], 7);
  EXPECT_EQ(s.a1[LOW], 0);
}

// WriteInputs, the way back: an unchanged value keeps its text as typed, a changed one gets the
// shortest text ReadInputs reads back as exactly that value, in the separator given; the source
// value after the kind.
TEST(WriteInputs, KeepsUnchangedTextsAndWritesChangedOnesExactly) {
  auto texts = DefaultInputTexts(',');
  texts[InputAt("ea2LOW")] = " 1,0100";
  for (SourceKind kind : {skVoltage, skCurrent}) {
    CoilSystem original;
    ASSERT_FALSE(ReadInputs(original, Views(texts), kAllInputs, kind, U','));
    CoilSystem changed = original;
    changed.a2[HIGH] = 1.0L / 3;
    changed.zCoil(LOW) = -0.4106L;
    (kind == skVoltage ? changed.U : changed.I) = 2.5L;
    const std::array<std::string, kInputCount> written =
        WriteInputs(Views(texts), original, changed, kind, U',');
    for (int i = 0; i < kInputCount; ++i) {
      const std::string name = InputObjectName(kReadingOrder[i]);
      if (name == "ea2HIGH" || name == "ezLOW" || name == "eSource1")
        continue;
      EXPECT_EQ(written[i], texts[i]) << name;
    }
    EXPECT_EQ(written[InputAt("ezLOW")], "-0,4106");
    EXPECT_EQ(written[InputAt("eSource1")], "2,5");
    CoilSystem back;
    ASSERT_FALSE(ReadInputs(back, Views(written), kAllInputs, kind, U','));
    EXPECT_EQ(back.a2[HIGH], 1.0L / 3) << written[InputAt("ea2HIGH")];
    EXPECT_EQ(kind == skVoltage ? back.U : back.I, 2.5L);
  }
}

}  // namespace
}  // namespace tessavar
