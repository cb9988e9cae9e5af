// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include "commands/calculated_design.h"

namespace tessavar::fixtures {

// The window's default texts, after its Merritt command when `merritt`, and the design they
// calculate (U = 1 V), through the command layer as the window's buttons do it.
inline CalculatedDesign DefaultDesign(bool merritt) {
  CalculatedDesign d = CalculateDesign(DefaultDesignTexts(U'.', skVoltage), merritt);
  EXPECT_EQ(d.result.outcome, CommandOutcome::kComputed) << d.result.message;
  return d;
}

inline CalculatedDesign DefaultMerrittDesign() {
  return DefaultDesign(true);
}

}  // namespace tessavar::fixtures
