// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/edit_box.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tessavar {
namespace {

using Table = EditBox::Table;

// An object name, the box it names, written out from the window's design.
struct BoxRow {
  const char* name;
  EditBox box;
};

void PrintTo(const BoxRow& row, std::ostream* os) {
  *os << row.name;
}

// Inputs of each kind (per coil at both ends and in the middle, a field of the whole system, the
// last input) and results at both ends of the table and beside the inputs they resemble.
constexpr BoxRow kBoxRows[] = {
    {"ea1LOW", {Table::kInput, 0}},      {"ea1HIGH", {Table::kInput, 2}},
    {"eb2CENTER", {Table::kInput, 7}},   {"ezCENTER", {Table::kInput, 19}},
    {"eRoHIGH", {Table::kInput, 26}},    {"eSource1", {Table::kInput, 27}},
    {"ez", {Table::kInput, 30}},         {"eb1LOW", {Table::kResult, 0}},
    {"eb1HIGH", {Table::kResult, 2}},    {"eSource2", {Table::kResult, 7}},
    {"eBSystemZ", {Table::kResult, 16}}, {"em", {Table::kResult, 19}},
};

class EditBoxes : public ::testing::TestWithParam<BoxRow> {};

TEST_P(EditBoxes, ObjectNameNamesTheBox) {
  EXPECT_EQ(ObjectName(GetParam().box), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Rows, EditBoxes, ::testing::ValuesIn(kBoxRows),
                         [](const ::testing::TestParamInfo<BoxRow>& info) {
                           return std::string(info.param.name);
                         });

// BoxNamed runs when compiling; these are its results for names of both tables.
static_assert(BoxNamed("ea1LOW") == EditBox{Table::kInput, 0});
static_assert(BoxNamed("ez") == EditBox{Table::kInput, 30});
static_assert(BoxNamed("ezHIGH") == EditBox{Table::kInput, 20});
static_assert(BoxNamed("eb1CENTER") == EditBox{Table::kResult, kRowB1Center});
static_assert(BoxNamed("eFi0") == EditBox{Table::kResult, kRowAngle});
static_assert(InputAt("eLambdaCENTER") == 16);

// Every box of both tables names itself back.
TEST(EditBoxes, EveryInputAndResultRoundTripsThroughItsName) {
  for (int i = 0; i < kInputCount; ++i) {
    const std::string name = ObjectName({Table::kInput, i});
    EXPECT_EQ(InputIndex(name), i) << name;
  }
  for (const ResultField& field : kResultFields)
    EXPECT_EQ(ObjectName({Table::kResult, field.row}), field.name);
}

}  // namespace
}  // namespace tessavar
