// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/input_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/result_fields.h"

namespace tessavar {
namespace {

// The edit boxes Calculate reads, in its reading order, and the texts the window starts with,
// both written out from the window's design.
const char* const kExpectedInputs[] = {
    "ea1LOW",     "ea1CENTER",     "ea1HIGH",     "ea2LOW",   "ea2CENTER",
    "ea2HIGH",    "eb2LOW",        "eb2CENTER",   "eb2HIGH",  "eHLOW",
    "eHCENTER",   "eHHIGH",        "eDLOW",       "eDCENTER", "eDHIGH",
    "eLambdaLOW", "eLambdaCENTER", "eLambdaHIGH", "ezLOW",    "ezCENTER",
    "ezHIGH",     "eRoeLOW",       "eRoeCENTER",  "eRoeHIGH", "eRoLOW",
    "eRoCENTER",  "eRoHIGH",       "eSource1",    "ex",       "ey",
    "ez"};
// Entry i is the starting text of the box at entry i of kExpectedInputs, so the two lists must
// change together: entries 18 to 20, "-1", "0" and "1", belong to ezLOW, ezCENTER and ezHIGH.
const char* const kExpectedDefaults[] = {
    "0.99", "0.99", "0.99", "1.01", "1.01",  "1.01",    "1.01",    "1.01",
    "1.01", "0.03", "0.03", "0.03", "0.001", "0.001",   "0.001",   "0.6",
    "0.6",  "0.6",  "-1",   "0",    "1",     "1.67E-8", "1.67E-8", "1.67E-8",
    "8700", "8700", "8700", "1",    "0",     "0",       "0"};

// The result fields in the order Calculate writes them.
const char* const kExpectedResults[] = {"eb1LOW",    "eb1CENTER", "eb1HIGH",  "eNLOW", "eNCENTER",
                                        "eNHIGH",    "eR",        "eSource2", "ejLOW", "ejCENTER",
                                        "ejHIGH",    "eP",        "eB0",      "eK0",   "eBSystemX",
                                        "eBSystemY", "eBSystemZ", "eBmod",    "eFi0",  "em"};

TEST(InputFields, ReadingOrderAndDefaultTexts) {
  // Fatal on purpose: the loop below indexes the hand-written lists by kInputCount, and a larger
  // count would read past their 31 entries.
  ASSERT_EQ(kInputCount, 31);
  for (int i = 0; i < kInputCount; ++i) {
    EXPECT_EQ(InputObjectName(kReadingOrder[i]), kExpectedInputs[i]) << i;
    EXPECT_EQ(kDefaultInputTexts[i], kExpectedDefaults[i]) << kExpectedInputs[i];
  }
}

TEST(InputFields, InputIndexFindsABoxByItsFullName) {
  struct Case {
    const char* name;
    int index;
  };
  // The -1 rows cover a result box (eb1LOW), a prefix without its coil (ea1), a full name with a
  // letter too many (ezLOWX) and no name at all. "ez" is a box itself as well as the start of
  // ezCENTER, so a match by prefix would confuse 30 with 19.
  for (const Case& c :
       {Case{"ea1LOW", 0}, Case{"ea1HIGH", 2}, Case{"ezCENTER", 19}, Case{"eSource1", 27},
        Case{"ez", 30}, Case{"eb1LOW", -1}, Case{"ea1", -1}, Case{"ezLOWX", -1}, Case{"", -1}}) {
    EXPECT_EQ(InputIndex(c.name), c.index) << c.name;
  }
  EXPECT_EQ(kSourceInput, 27);
}

// Every box filled with its own value 100 + reading position lands in its model value.
TEST(InputFields, EachBoxFillsItsModelValue) {
  for (SourceKind kind : {skVoltage, skCurrent}) {
    // A fresh system for each kind, so that a source value stored in the first pass cannot show up
    // in the second.
    CoilSystem s;
    for (int i = 0; i < kInputCount; ++i)
      StoreInput(s, i, kind, 100 + i);
    // The values jump from 117 to 121 because boxes 18 to 20 are the coil positions, which the
    // model keeps in three separate fields, checked below.
    const CoilArray expectedByQuantity[] = {{{100, 101, 102}}, {{103, 104, 105}}, {{106, 107, 108}},
                                            {{109, 110, 111}}, {{112, 113, 114}}, {{115, 116, 117}},
                                            {{121, 122, 123}}, {{124, 125, 126}}};
    EXPECT_EQ(s.a1, expectedByQuantity[0]);
    EXPECT_EQ(s.a2, expectedByQuantity[1]);
    EXPECT_EQ(s.b2, expectedByQuantity[2]);
    EXPECT_EQ(s.H, expectedByQuantity[3]);
    EXPECT_EQ(s.D, expectedByQuantity[4]);
    EXPECT_EQ(s.Lambda, expectedByQuantity[5]);
    EXPECT_EQ(s.Roe, expectedByQuantity[6]);
    EXPECT_EQ(s.Ro, expectedByQuantity[7]);
    EXPECT_EQ(s.zCoilLOW, 118);
    EXPECT_EQ(s.zCoilCENTER, 119);
    EXPECT_EQ(s.zCoilHIGH, 120);
    EXPECT_EQ(kind == skVoltage ? s.U : s.I, 127);
    EXPECT_EQ(kind == skVoltage ? s.I : s.U, 0);
    EXPECT_EQ(s.x, 128);
    EXPECT_EQ(s.y, 129);
    EXPECT_EQ(s.z, 130);
    // No input box feeds b1; its boxes, eb1LOW to eb1HIGH, are results.
    EXPECT_EQ(s.b1, CoilArray{});
  }
}

TEST(ResultFields, DisplayOrderAndTheClearedSet) {
  int cleared = 0;
  for (int row = 0; row < kResultRowCount; ++row) {
    EXPECT_EQ(kResultFields[row].name, kExpectedResults[row]);
    // Clear empties every result but the three hole widths.
    EXPECT_EQ(kResultFields[row].cleared, row >= 3) << kExpectedResults[row];
    cleared += kResultFields[row].cleared;
  }
  // Each cleared row adds one, so 20 rows less the first three give 17; this also pins the number
  // of rows, which the loop takes from kResultRowCount.
  EXPECT_EQ(cleared, 17);
}

}  // namespace
}  // namespace tessavar
