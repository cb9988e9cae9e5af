// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/field/placed_source.h"
#include "analysis/field/placement.h"
#include "analysis/field/stop_request.h"
#include "analysis/system/system_source.h"
#include "analysis/table/table_points.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// Where the geometry of a design, as placed, leaves no figure to compute: two coils whose
// windings share volume (no such system can be built, and between their mean turns or filaments
// the forces and the mutual inductance grow without bound), or a point on a filament (the field
// there is singular). Both front ends refuse with the texts below.

// Two coils whose windings share volume, in the order LOW, CENTER, HIGH.
struct MeetingCoils {
  CoilIndex first, second;
};

// The first pair of coils whose windings as placed (each the frame between its hole a1 x b1 and
// its outer a2 x b2, as resized, over its height H, shifted and turned) overlap by more than the
// rounding of their coordinates. Windings that only touch, stacked face to face, are a system
// that can be built: as the window's rule for the nominal coils, they do not meet. With no
// errors this finds what the window's intersection rule finds.
std::optional<MeetingCoils> CoilsThatMeet(const CoilSystem& s, const CoilsAsBuilt& errors);

// "the coils CENTER and HIGH meet: their windings as placed share volume", of any two coils
// named so (a system's coils by their names).
std::string CoilsMeetMessage(std::string_view first, std::string_view second);
std::string CoilsMeetMessage(const MeetingCoils& coils);

// CoilsMeetMessage of CoilsThatMeet, or nothing when no two coils meet.
std::optional<std::string> MeetingCoilsRefusal(const CoilSystem& s, const CoilsAsBuilt& errors);

// The filaments of a design or a system in a model, as placed (PlacedSource's or SystemSource's
// loops), to tell whether a point lies on one of them. The coils keep their source's order (a
// design's LOW, CENTER, HIGH) and are named in refusals as their source names them.
class FilamentGeometry {
 public:
  FilamentGeometry(const CoilSystem& s, const CoilsAsBuilt& errors, const FieldModel& model);
  explicit FilamentGeometry(const SystemSource& source);

  std::size_t CoilCount() const { return coils_.size(); }
  // How a refusal names coil k: "CENTER" for a design's coil, "coil 'Z1'" for a system's.
  const std::string& CoilLabel(std::size_t coil) const { return coils_[coil].label; }

  // The coil (its index in the source's order) with a filament through p: one whose distance
  // from p is within the rounding of the coordinates, kOnFilamentRoundings 80-bit epsilons of
  // the largest coordinate or side involved. There the rounding of p - centre alone moves the
  // field by more than 1/1024 of itself, and on the filament the closed form divides by zero; a
  // point a little farther off has a large but meaningful field.
  std::optional<std::size_t> CoilThrough(const Vector3& p) const;

  // The first of `count` points (x, y, z after one another, in either number type) with a
  // filament through it, by CoilThrough, and that coil; or nothing. Most points lie off every
  // upright coil's layer of heights, and a test of their height alone passes them over: the
  // tolerance of the whole run bounds each point's, so no point is passed over that CoilThrough
  // would find.
  template <class Real>
  std::optional<std::pair<std::int64_t, std::size_t>> FirstThrough(const Real* xyz,
                                                                   std::int64_t count) const;

  static constexpr long double kOnFilamentRoundings = 1024;

 private:
  struct Coil {
    std::string label;
    std::vector<RectangleLoop> loops;
    Vector3 centre{};
    Matrix3 rotation{};
    bool turned = false;
    // The filaments' extent in the coil's own frame: half sides and heights above its centre.
    long double largestHalfA = 0, largestHalfB = 0, smallestHalfA = 0, smallestHalfB = 0;
    long double lowest = 0, highest = 0;
    long double size = 0;  // the largest of these, for the tolerance
  };
  void Add(std::string label, std::vector<RectangleLoop> loops, const Vector3& centre,
           const Matrix3& rotation);
  std::vector<Coil> coils_;
  bool anyTurned_ = false;
};

template <class Real>
std::optional<std::pair<std::int64_t, std::size_t>> FilamentGeometry::FirstThrough(
    const Real* xyz, std::int64_t count) const {
  // The test of heights runs in double, for speed: each layer widened by a relative 1E-12 of the
  // largest coordinate involved, far beyond both the tolerance (1024 80-bit epsilons) and the
  // rounding of the coordinates to double. A turned coil's layer is no range of heights, and
  // then every point is tested in full.
  double largest = 0;
  for (std::int64_t i = 0; i < 3 * count; ++i)
    largest = std::max(largest, std::fabs(static_cast<double>(xyz[i])));
  const std::size_t n = coils_.size();
  const auto layer = [&](std::size_t k) {
    const Coil& c = coils_[k];
    const double margin = 1E-12 * std::max(static_cast<double>(c.size), largest);
    return std::pair(static_cast<double>(c.centre[2] + c.lowest) - margin,
                     static_cast<double>(c.centre[2] + c.highest) + margin);
  };
  // The layers in a container of the design's fixed count where they fit, so that its three
  // comparisons come unrolled; any other count in a vector.
  const auto scan = [&](auto& below,
                        auto& above) -> std::optional<std::pair<std::int64_t, std::size_t>> {
    for (std::size_t k = 0; k < below.size(); ++k)
      std::tie(below[k], above[k]) =
          k < n ? layer(k) : std::pair(double{INFINITY}, -double{INFINITY});
    for (std::int64_t i = 0; i < count; ++i) {
      if (!anyTurned_) {
        const double z = static_cast<double>(xyz[3 * i + 2]);
        bool inALayer = false;
        for (std::size_t k = 0; k < below.size(); ++k)
          inALayer |= (z >= below[k]) & (z <= above[k]);
        if (!inALayer)
          continue;
      }
      const Vector3 p = {static_cast<long double>(xyz[3 * i]),
                         static_cast<long double>(xyz[3 * i + 1]),
                         static_cast<long double>(xyz[3 * i + 2])};
      if (const std::optional<std::size_t> coil = CoilThrough(p))
        return std::pair(i, *coil);
    }
    return std::nullopt;
  };
  constexpr std::size_t kFixed = 3;
  if (n <= kFixed) {
    std::array<double, kFixed> below, above;
    return scan(below, above);
  }
  std::vector<double> below(n), above(n);
  return scan(below, above);
}

// "the field is singular at the centre (0, 0, 0) m: a filament of CENTER passes through it",
// the coil (CoilThrough's) named by its label; `point` names the point when it is not the
// centre: 1 for the first of a table's points.
std::string SingularFieldMessage(const FilamentGeometry& filaments, const Vector3& p,
                                 std::size_t coil,
                                 std::optional<std::int64_t> point = std::nullopt);

// SingularFieldMessage at the centre, or nothing when no filament passes through it: the
// deviation |B - B0| / |B0| of every point needs B0 there.
std::optional<std::string> SingularCentreRefusal(const FilamentGeometry& filaments);

// The one rule of every deviation |B - B0| / |B0| from the field at the centre: refused with
// SingularCentreRefusal's message when a filament passes through the centre, else with
// kNoCentreField when `source` has no field there; nothing when the deviation can be measured.
std::optional<std::string> DeviationRefusal(const FilamentGeometry& filaments,
                                            const FieldSource& source);

// SingularFieldMessage at the first of a table's points that lies on a filament, numbered from
// 1 in the table's order, or nothing: a table asked for a point there gets a refusal, not a row
// of infinities. Looked for on all cores before the first row is written; once `stop` asks, the
// search ends with nothing found, and the caller's own computation sees the request.
std::optional<std::string> SingularPointsRefusal(const FilamentGeometry& filaments,
                                                 const TablePoints& points,
                                                 const StopRequest& stop = {});

}  // namespace tessavar::analysis
