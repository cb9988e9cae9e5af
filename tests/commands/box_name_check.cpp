// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Compiled, not run: the commands' tables name their edit boxes through InputAt and BoxNamed,
// and a name that is no such box must stop the build. INPUT_NAME and BOX_NAME are given on the
// compiler's command line.
#include "commands/edit_box.h"

#define TESSAVAR_TEXT(name) #name
#define TESSAVAR_NAME(name) TESSAVAR_TEXT(name)

constexpr int kInput = tessavar::InputAt(TESSAVAR_NAME(INPUT_NAME));
constexpr tessavar::EditBox kBox = tessavar::BoxNamed(TESSAVAR_NAME(BOX_NAME));

int main() {
  return kInput + kBox.index;
}
