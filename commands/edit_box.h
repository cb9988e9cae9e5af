// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

#include "commands/input_fields.h"
#include "commands/result_fields.h"

namespace tessavar {

// An edit box that a command reads or writes, by its place in the tables of the fields: an input
// by its position in reading order (kReadingOrder), a result by its row (kResultFields).
struct EditBox {
  enum class Table { kInput, kResult };
  Table table;
  int index;

  friend constexpr bool operator==(EditBox, EditBox) = default;
};

// The box of the object name `objectName` ("ea1HIGH", "eb1LOW"), for a name known when
// compiling: a name that is neither an input nor a result does not compile.
consteval EditBox BoxNamed(std::string_view objectName) {
  if (const int input = InputIndex(objectName); input >= 0)
    return {EditBox::Table::kInput, input};
  for (const ResultField& field : kResultFields) {
    if (field.name == objectName)
      return {EditBox::Table::kResult, field.row};
  }
  throw "no edit box has this name";  // not a constant: the build stops here
}

// The object name of `box`: {kInput, 2} -> "ea1HIGH", {kResult, kRowB1Low} -> "eb1LOW".
std::string ObjectName(EditBox box);

}  // namespace tessavar
