// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/coupling/forces.h"

#include <cstdio>
#include <vector>

#include "analysis/coupling/detail/loop_forces.h"

namespace tessavar::analysis {

namespace {

// Why figures whose quadrature changed by `relativeError` at its finest rule cannot be shown.
std::optional<std::string> UnsettledRefusal(long double relativeError) {
  // The ratio sets the last change against the largest figure, so 1 is where the error reaches the
  // figure itself: 0.3 passes, 2.5 is refused. A NaN fails the comparison and is refused as well.
  if (relativeError < 1)
    return std::nullopt;
  char text[160];
  std::snprintf(text, sizeof text,
                "the forces do not settle: at its finest rule the quadrature along the sides "
                "still changes by %.1Le of the largest figure",
                relativeError);
  return text;
}

}  // namespace

ForceResult CoilForces(const PlacedSource& source, const StopRequest& stop) {
  std::vector<detail::CoilInField> coils;
  for (CoilIndex k : kCoils) {
    // `loops` points into `source` and `others` refers to it, so these entries are good only while
    // `source` lives. `k` is captured by copy because the loop variable is gone when the
    // quadrature calls the function.
    coils.push_back({.loops = &source.Loops(k),
                     .centre = source.Centre(k),
                     .current = source.Current(),
                     .others = [&source, k](const Vector3& p) { return source.OthersAt(k, p); }});
  }
  const ForcesOnCoils forces = detail::ConvergedForces(coils, stop);
  ForceResult result;
  // The figures are read back by slot, so CoilSlot has to number the coils in the order the vector
  // was filled.
  for (CoilIndex k : kCoils)
    result.coils[k] = forces.coils[CoilSlot(k)];
  result.relativeError = forces.relativeError;
  result.forceAccuracy = forces.forceAccuracy;
  result.torqueAccuracy = forces.torqueAccuracy;
  return result;
}

std::optional<std::string> UnsettledForcesRefusal(const ForceResult& result) {
  return UnsettledRefusal(result.relativeError);
}

std::optional<std::string> UnsettledForcesRefusal(const ForcesOnCoils& result) {
  return UnsettledRefusal(result.relativeError);
}

}  // namespace tessavar::analysis
