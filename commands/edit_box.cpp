// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/edit_box.h"

namespace tessavar {

std::string ObjectName(EditBox box) {
  if (box.table == EditBox::Table::kInput)
    return InputObjectName(kReadingOrder[box.index]);
  return std::string(kResultFields[box.index].name);
}

}  // namespace tessavar
