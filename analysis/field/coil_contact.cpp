// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/coil_contact.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_reduce.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <utility>

#include "text/echo_text.h"

#include "analysis/field/detail/winding_bars.h"

namespace tessavar::analysis {

namespace {

Vector3 Minus(const Vector3& a, const Vector3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

long double LargestMagnitude(const Vector3& v) {
  return std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
}

// A winding as built is the frame between its hole a1 x b1 and its outer rectangle, as resized,
// over its height.
std::array<detail::Bar, 4> WindingBars(const CoilSystem& s, CoilIndex k, const CoilAsBuilt& e) {
  // The resizing errors are added to the full outer sides before halving, while the hole and the
  // height stay nominal: a2 = 1.2 m with an error of 0.02 m gives an outer half side of 0.61 m.
  const detail::RingExtent extent = {.innerHalfA = s.a1[k] / 2,
                                     .innerHalfB = s.b1[k] / 2,
                                     .outerHalfA = (s.a2[k] + e.a2) / 2,
                                     .outerHalfB = (s.b2[k] + e.b2) / 2,
                                     .halfHeight = s.H[k] / 2};
  const Vector3 centre = {e.place.dx, e.place.dy, s.zCoil(k) + e.place.dz};
  return detail::WindingBars(centre, RotationOf(e.place), extent);
}

// The distance of a point from the perimeter of a loop a x b centred in its own plane, the
// point given in the loop's frame.
long double PerimeterDistance(long double a, long double b, const Vector3& local) {
  // The absolute values fold the loop onto one quadrant, where u and v are signed distances from
  // the two sides, negative within them.
  const long double u = std::fabs(local[0]) - a / 2, v = std::fabs(local[1]) - b / 2;
  // Inside, the nearer side counts; outside, a negative excess is clamped to zero so that only the
  // overshoot is measured. For a 2 x 2 loop, (0.9, 0.2) gives min(0.1, 0.8) = 0.1, and (1.3, 1.4)
  // gives hypot(0.3, 0.4) = 0.5.
  const long double inPlane =
      u <= 0 && v <= 0 ? std::min(-u, -v) : std::hypot(std::max(u, 0.0L), std::max(v, 0.0L));
  return std::hypot(inPlane, local[2]);
}

std::string Coordinate(long double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17Lg", v == 0 ? 0.0L : v);  // no "-0"
  return text;
}

}  // namespace

std::optional<MeetingCoils> CoilsThatMeet(const CoilSystem& s, const CoilsAsBuilt& errors) {
  PerCoil<std::array<detail::Bar, 4>> bars;
  // All bars are built before any pair is tested, since each coil takes part in two of the three
  // pairs.
  for (CoilIndex k : kCoils)
    bars[k] = WindingBars(s, k, errors[k]);
  constexpr std::array<MeetingCoils, 3> kPairs = {{{LOW, CENTER}, {LOW, HIGH}, {CENTER, HIGH}}};
  for (const MeetingCoils& pair : kPairs) {
    // The pairs are tried in the order of kPairs and the first overlap ends the search, so when
    // several coils meet only the earliest pair is named.
    if (detail::WindingsOverlap(bars[pair.first], bars[pair.second],
                                FilamentGeometry::kOnFilamentRoundings * LDBL_EPSILON))
      return pair;
  }
  return std::nullopt;
}

std::string CoilsMeetMessage(std::string_view first, std::string_view second) {
  return "the coils " + std::string(first) + " and " + std::string(second) +
         " meet: their windings as placed share volume";
}

std::string CoilsMeetMessage(const MeetingCoils& coils) {
  return CoilsMeetMessage(CoilName(coils.first), CoilName(coils.second));
}

std::optional<std::string> MeetingCoilsRefusal(const CoilSystem& s, const CoilsAsBuilt& errors) {
  if (const std::optional<MeetingCoils> coils = CoilsThatMeet(s, errors))
    return CoilsMeetMessage(*coils);
  return std::nullopt;
}

FilamentGeometry::FilamentGeometry(const CoilSystem& s, const CoilsAsBuilt& errors,
                                   const FieldModel& model) {
  for (CoilIndex k : kCoils) {
    const Placement& p = errors[k].place;
    // The centre and rotation must be those the loops were placed with, because Add measures the
    // loops' heights against them.
    Add(CoilName(k), CoilLoops(s, k, errors[k], model), {p.dx, p.dy, s.zCoil(k) + p.dz},
        RotationOf(p));
  }
}

FilamentGeometry::FilamentGeometry(const SystemSource& source) {
  // Coils are added in the source's order, so an index from CoilThrough is also the source's
  // index.
  for (std::size_t k = 0; k < source.CoilCount(); ++k)
    Add("coil " + Quoted(source.Described().coils[k].name), source.Loops(k), source.Centre(k),
        source.Rotation(k));
}

void FilamentGeometry::Add(std::string label, std::vector<RectangleLoop> loops,
                           const Vector3& centre, const Matrix3& rotation) {
  Coil& c = coils_.emplace_back();
  c.label = std::move(label);
  c.loops = std::move(loops);
  c.centre = centre;
  c.rotation = rotation;
  c.turned = !IsIdentity(c.rotation);
  // One turned coil is enough to switch off the height test in FirstThrough for every point, as
  // that test knows only horizontal layers.
  anyTurned_ = anyTurned_ || c.turned;
  // The minima start at infinity and the highest level at minus infinity, since heights may be
  // negative, so the first loop replaces them. The largest half sides can start from their default
  // of zero.
  c.smallestHalfA = c.smallestHalfB = INFINITY;
  c.lowest = INFINITY;
  c.highest = -INFINITY;
  for (const RectangleLoop& l : c.loops) {
    // The third column of the rotation is the coil's own axis, so this is the height along that
    // axis even when the coil is turned. For an upright coil centred at z = 0.5, a loop at z =
    // 0.52 gives 0.02.
    const long double height =
        Dot(Minus(l.centre, c.centre), {c.rotation[0][2], c.rotation[1][2], c.rotation[2][2]});
    c.largestHalfA = std::max(c.largestHalfA, l.a / 2);
    c.largestHalfB = std::max(c.largestHalfB, l.b / 2);
    c.smallestHalfA = std::min(c.smallestHalfA, l.a / 2);
    c.smallestHalfB = std::min(c.smallestHalfB, l.b / 2);
    c.lowest = std::min(c.lowest, height);
    c.highest = std::max(c.highest, height);
  }
  c.size = std::max({LargestMagnitude(c.centre), c.largestHalfA, c.largestHalfB,
                     std::fabs(c.lowest), std::fabs(c.highest)});
}

std::optional<std::size_t> FilamentGeometry::CoilThrough(const Vector3& p) const {
  // Asked of every point a field is evaluated at, so the common answer comes in a few
  // operations per coil.
  constexpr long double kRelative = kOnFilamentRoundings * LDBL_EPSILON;
  const long double pointSize = LargestMagnitude(p);
  for (std::size_t k = 0; k < coils_.size(); ++k) {
    const Coil& c = coils_[k];
    // The tolerance grows with the larger of coil and point, because rounding does: with 80-bit
    // long doubles the factor is about 1.1E-16, so a largest coordinate of 2 m allows about
    // 2.2E-16 m.
    const long double tolerance = kRelative * std::max(c.size, pointSize);
    // First the band the coil's filaments fill in its own frame, which most points are far
    // from: off the layer of its heights, inside its smallest loop or outside its largest.
    if (!c.turned) {
      // An upright coil can be ruled out by height alone, before the other coordinates are
      // touched. A turned one has to wait for its local frame.
      const long double height = p[2] - c.centre[2];
      if (height < c.lowest - tolerance || height > c.highest + tolerance)
        continue;
    }
    const Vector3 d = Minus(p, c.centre);
    // The transpose of a rotation is its inverse, so this brings the offset into the coil's frame,
    // where the stored extents hold.
    const Vector3 local = c.turned ? TransposedTimes(c.rotation, d) : d;
    const long double u = std::fabs(local[0]), v = std::fabs(local[1]);
    // A point is in the hole only if both u and v fall short of the smallest loop. With smallest
    // half sides 0.5 and 0.4, u = 0.5, v = 0.1 must be kept, as it lies on a side; u = 0.3, v =
    // 0.1 is passed over.
    if (local[2] < c.lowest - tolerance || local[2] > c.highest + tolerance ||
        u > c.largestHalfA + tolerance || v > c.largestHalfB + tolerance ||
        (u < c.smallestHalfA - tolerance && v < c.smallestHalfB - tolerance))
      continue;
    for (const RectangleLoop& l : c.loops) {
      // Within the band, each loop is measured about its own centre and rotation. A distance equal
      // to the tolerance counts as a hit, and the coil with the lowest index wins.
      const Vector3 offset = Minus(p, l.centre);
      const Vector3 inLoop = l.turned ? TransposedTimes(l.rotation, offset) : offset;
      if (PerimeterDistance(l.a, l.b, inLoop) <= tolerance)
        return k;
    }
  }
  return std::nullopt;
}

std::string SingularFieldMessage(const FilamentGeometry& filaments, const Vector3& p,
                                 std::size_t coil, std::optional<std::int64_t> point) {
  const std::string where =
      "(" + Coordinate(p[0]) + ", " + Coordinate(p[1]) + ", " + Coordinate(p[2]) + ") m";
  // A given point number takes precedence, so a table's point at the origin is called by its
  // number and not the centre.
  const std::string what = point                   ? "point " + std::to_string(*point) + " " + where
                           : p == Vector3{0, 0, 0} ? "the centre " + where
                                                   : where;
  return "the field is singular at " + what + ": a filament of " + filaments.CoilLabel(coil) +
         " passes through it";
}

std::optional<std::string> SingularCentreRefusal(const FilamentGeometry& filaments) {
  const Vector3 centre = {0, 0, 0};
  if (const std::optional<std::size_t> coil = filaments.CoilThrough(centre))
    return SingularFieldMessage(filaments, centre, *coil);
  return std::nullopt;
}

std::optional<std::string> DeviationRefusal(const FilamentGeometry& filaments,
                                            const FieldSource& source) {
  // The singular centre first: there the source's B0 is no number, and "no field" would lie.
  if (std::optional<std::string> refusal = SingularCentreRefusal(filaments))
    return refusal;
  if (!HasCentreField(source))
    return std::string(kNoCentreField);
  return std::nullopt;
}

std::optional<std::string> SingularPointsRefusal(const FilamentGeometry& filaments,
                                                 const TablePoints& points,
                                                 const StopRequest& stop) {
  const std::int64_t n = points.Count();
  auto vector = [&](std::int64_t i) { return points.At(i); };
  // The count n stands for "none found": no index reaches it, and it leaves the minimum unchanged
  // when ranges are joined. Taking the minimum makes the answer the first point in table order,
  // however the work is split.
  const std::int64_t first = tbb::parallel_reduce(
      tbb::blocked_range<std::int64_t>(0, n, 4096), n,
      [&](const tbb::blocked_range<std::int64_t>& r, std::int64_t found) {
        // The request is asked once per range, not per point, so a range already begun runs to its
        // end.
        if (stop && stop())
          return found;
        // A range stops at the best index already handed to it, since a later hit could not change
        // the minimum.
        for (std::int64_t i = r.begin(); i < r.end() && i < found; ++i) {
          if (filaments.CoilThrough(vector(i)))
            return i;
        }
        return found;
      },
      [](std::int64_t a, std::int64_t b) { return std::min(a, b); });
  if (first == n)
    return std::nullopt;
  // The search carries only the index, so the coil is looked up again; the same point gives the
  // same hit, and the optional holds a value. Index 5000 is reported as point 5001.
  return SingularFieldMessage(filaments, vector(first), *filaments.CoilThrough(vector(first)),
                              first + 1);
}

}  // namespace tessavar::analysis
