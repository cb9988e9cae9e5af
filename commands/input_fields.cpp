// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/input_fields.h"

namespace tessavar {

std::string InputObjectName(const InputBox& box) {
  std::string name(box.field->name);
  if (box.field->perCoil)
    name += CoilName(box.coil);
  return name;
}

}  // namespace tessavar
