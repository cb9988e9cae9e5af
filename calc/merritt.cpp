// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "calc/merritt.h"

#include "calc/detail/fault_watch.h"

namespace tessavar {

// Derives an outer coil's length and shift from the central coil's a1 and a2 alone, checking each
// result before returning it.
long double MerrittOuterLength(const CoilSystem& s) {
  FaultWatch watch;
  // Only the width is scaled: a1 = 1, a2 = 1.2 give 0.2 * 1.95 + 1 = 1.39.
  const long double a2out = (s.a2[CENTER] - s.a1[CENTER]) * kMerrittWidthFactor + s.a1[CENTER];
  watch.Check(a2out);
  return a2out;
}

long double MerrittOffset(const CoilSystem& s, CoilIndex outer) {
  FaultWatch watch;
  // Every index but LOW, CENTER included, takes the positive factor.
  const long double factor = outer == LOW ? -kMerrittOffsetFactor : kMerrittOffsetFactor;
  const long double offset = (s.a2[CENTER] + s.a1[CENTER]) * factor;
  watch.Check(offset);
  return offset;
}

}  // namespace tessavar
