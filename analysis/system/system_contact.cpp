// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/system_contact.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

#include "analysis/field/coil_contact.h"
#include "analysis/field/detail/winding_bars.h"

namespace tessavar::analysis {

namespace {

constexpr long double kRelativeRounding = FilamentGeometry::kOnFilamentRoundings * LDBL_EPSILON;

// A winding as placed, and the radius of a ball about its centre that holds it, so that most
// pairs far apart are passed over without their bars.
struct PlacedWinding {
  std::array<detail::Bar, 4> bars;
  Vector3 centre;
  long double reach = 0;
};

std::optional<PlacedWinding> WindingOf(const SystemCoil& coil, const CoilAsBuilt& e,
                                       const SystemSource& placed, std::size_t k) {
  if (!coil.winding)
    return std::nullopt;
  const long double t = coil.winding->thickness;
  // A winding come out longer (wider) outside by a2 (b2): its hole stays, its outside grows.
  const detail::RingExtent extent = {.innerHalfA = (coil.a - t) / 2,
                                     .innerHalfB = (coil.b - t) / 2,
                                     .outerHalfA = (coil.a + t + e.a2) / 2,
                                     .outerHalfB = (coil.b + t + e.b2) / 2,
                                     .halfHeight = coil.winding->height / 2};
  PlacedWinding w;
  w.centre = placed.Centre(k);
  w.bars = detail::WindingBars(w.centre, placed.Rotation(k), extent);
  w.reach =
      std::sqrt(extent.outerHalfA * extent.outerHalfA + extent.outerHalfB * extent.outerHalfB +
                extent.halfHeight * extent.halfHeight);
  return w;
}

// Whether two windings are so far apart that the balls holding them do not touch, with room
// for the rounding.
bool FarApart(const PlacedWinding& p, const PlacedWinding& q) {
  const Vector3 d = {q.centre[0] - p.centre[0], q.centre[1] - p.centre[1],
                     q.centre[2] - p.centre[2]};
  const long double size = std::max({Norm(p.centre), Norm(q.centre), p.reach, q.reach});
  return Norm(d) > (p.reach + q.reach) * (1 + 1E-9L) + 1E-9L * size;
}

}  // namespace

std::optional<MeetingSystemCoils> SystemCoilsThatMeet(const System& system,
                                                      const SystemAsBuilt& built) {
  // The coils' centres and rotations as built, by the source's own rules.
  const SystemSource placed(system, FieldModel{}, built);
  std::vector<std::optional<PlacedWinding>> windings;
  windings.reserve(system.coils.size());
  for (std::size_t k = 0; k < system.coils.size(); ++k)
    windings.push_back(
        WindingOf(system.coils[k], built.empty() ? CoilAsBuilt{} : built[k], placed, k));
  for (std::size_t k = 0; k < windings.size(); ++k) {
    if (!windings[k])
      continue;
    for (std::size_t l = k + 1; l < windings.size(); ++l) {
      if (!windings[l] || FarApart(*windings[k], *windings[l]))
        continue;
      if (detail::WindingsOverlap(windings[k]->bars, windings[l]->bars, kRelativeRounding))
        return MeetingSystemCoils{k, l};
    }
  }
  return std::nullopt;
}

std::optional<std::string> MeetingSystemCoilsRefusal(const System& system,
                                                     const SystemAsBuilt& built) {
  if (const std::optional<MeetingSystemCoils> coils = SystemCoilsThatMeet(system, built))
    return CoilsMeetMessage(system.coils[coils->first].name, system.coils[coils->second].name);
  return std::nullopt;
}

}  // namespace tessavar::analysis
