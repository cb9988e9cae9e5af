// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string_view>

#include "calc/calculation.h"

namespace tessavar {

// One result field of the window: the edit box and the row of the calculation it shows.
struct ResultField {
  std::string_view name;  // the object name
  ResultRow row;
  bool cleared;  // emptied by ClearResults; the derived hole widths b1 stay
};

// Every result field, in the order a successful Calculate writes them (the display order of the
// rows; after a fault, the leading rows computed before it).
inline constexpr std::array<ResultField, kResultRowCount> kResultFields = {{
    {"eb1LOW", kRowB1Low, false},
    {"eb1CENTER", kRowB1Center, false},
    {"eb1HIGH", kRowB1High, false},
    {"eNLOW", kRowNLow, true},
    {"eNCENTER", kRowNCenter, true},
    {"eNHIGH", kRowNHigh, true},
    {"eR", kRowR, true},
    {"eSource2", kRowSource, true},
    {"ejLOW", kRowJLow, true},
    {"ejCENTER", kRowJCenter, true},
    {"ejHIGH", kRowJHigh, true},
    {"eP", kRowP, true},
    {"eB0", kRowB0, true},
    {"eK0", kRowK0, true},
    {"eBSystemX", kRowBx, true},
    {"eBSystemY", kRowBy, true},
    {"eBSystemZ", kRowBz, true},
    {"eBmod", kRowModulus, true},
    {"eFi0", kRowAngle, true},
    {"em", kRowMass, true},
}};

// The window writes the rows in table order, so each field stands at the place of its row.
static_assert([] {
  for (int i = 0; i < kResultRowCount; ++i) {
    if (kResultFields[i].row != i)
      return false;
  }
  return true;
}());

}  // namespace tessavar
