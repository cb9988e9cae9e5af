// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/coil_system.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tessavar {
namespace {

// Everything held per coil stores LOW, CENTER, HIGH in that order, whatever it holds.
TEST(PerCoil, StoresTheCoilsFromLowToHigh) {
  PerCoil<std::string> names;
  names[HIGH] = "top";
  names[LOW] = "bottom";
  EXPECT_EQ(names.values, (std::array<std::string, 3>{"bottom", "", "top"}));

  CoilArray shifts;
  shifts[CENTER] = 0.5L;
  shifts[LOW] = -1;
  EXPECT_EQ(shifts, (CoilArray{{-1, 0.5L, 0}}));
  EXPECT_NE(shifts, (CoilArray{{0.5L, -1, 0}}));

  static_assert(CoilSlot(LOW) == 0 && CoilSlot(CENTER) == 1 && CoilSlot(HIGH) == 2);
}

}  // namespace
}  // namespace tessavar
