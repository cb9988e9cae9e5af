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

namespace tessavar::analysis {

namespace {

Vector3 Minus(const Vector3& a, const Vector3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

long double LargestMagnitude(const Vector3& v) {
  return std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
}

// A rectangular bar in the system frame: its centre, its edge directions (the columns of a
// rotation) and its half extents along them.
struct Bar {
  Vector3 centre;
  std::array<Vector3, 3> axis;
  Vector3 half;
};

// A winding as built is the frame between its hole and its outer rectangle over its height:
// two bars along its X of the full outer length, two along its Y between them.
std::array<Bar, 4> WindingBars(const CoilSystem& s, CoilIndex k, const CoilAsBuilt& e) {
  const long double outerA = (s.a2[k] + e.a2) / 2, outerB = (s.b2[k] + e.b2) / 2;
  const long double innerA = s.a1[k] / 2, innerB = s.b1[k] / 2;
  const long double halfH = s.H[k] / 2;
  const Matrix3 r = RotationOf(e.place);
  const std::array<Vector3, 3> axis = {Vector3{r[0][0], r[1][0], r[2][0]},
                                       Vector3{r[0][1], r[1][1], r[2][1]},
                                       Vector3{r[0][2], r[1][2], r[2][2]}};
  const Vector3 centre = {e.place.dx, e.place.dy, s.zCoil(k) + e.place.dz};
  auto bar = [&](const Vector3& local, const Vector3& half) {
    const Vector3 moved = Times(r, local);
    return Bar{{centre[0] + moved[0], centre[1] + moved[1], centre[2] + moved[2]}, axis, half};
  };
  const long double yMid = (innerB + outerB) / 2, xMid = (innerA + outerA) / 2;
  const Vector3 alongX = {outerA, (outerB - innerB) / 2, halfH};
  const Vector3 alongY = {(outerA - innerA) / 2, innerB, halfH};
  return {bar({0, yMid, 0}, alongX), bar({0, -yMid, 0}, alongX), bar({xMid, 0, 0}, alongY),
          bar({-xMid, 0, 0}, alongY)};
}

// How deep two bars overlap along a direction: the sum of their half widths across it less the
// distance of their centres along it; at most 0 when the direction separates them.
long double OverlapAlong(const Bar& p, const Bar& q, const Vector3& direction) {
  const long double length = Norm(direction);
  const Vector3 u = {direction[0] / length, direction[1] / length, direction[2] / length};
  long double reach = 0;
  for (int i = 0; i < 3; ++i)
    reach += p.half[i] * std::fabs(Dot(p.axis[i], u)) + q.half[i] * std::fabs(Dot(q.axis[i], u));
  return reach - std::fabs(Dot(Minus(q.centre, p.centre), u));
}

// Whether two bars share volume deeper than `tolerance`: by the separating axis theorem, two
// boxes are apart (or only touch) exactly when one of their 15 face normals and edge-pair
// directions separates them.
bool BarsOverlap(const Bar& p, const Bar& q, long double tolerance) {
  std::vector<Vector3> directions(p.axis.begin(), p.axis.end());
  directions.insert(directions.end(), q.axis.begin(), q.axis.end());
  for (const Vector3& a : p.axis) {
    for (const Vector3& b : q.axis) {
      const Vector3 c = Cross(a, b);
      // Parallel edges give no direction of their own: the face normals cover them.
      if (Norm(c) > 1E-9L)
        directions.push_back(c);
    }
  }
  return std::all_of(directions.begin(), directions.end(),
                     [&](const Vector3& d) { return OverlapAlong(p, q, d) > tolerance; });
}

long double BarSize(const Bar& b) {
  return std::max(LargestMagnitude(b.centre), LargestMagnitude(b.half));
}

// The distance of a point from the perimeter of a loop a x b centred in its own plane, the
// point given in the loop's frame.
long double PerimeterDistance(long double a, long double b, const Vector3& local) {
  const long double u = std::fabs(local[0]) - a / 2, v = std::fabs(local[1]) - b / 2;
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
  PerCoil<std::array<Bar, 4>> bars;
  for (CoilIndex k : kCoils)
    bars[k] = WindingBars(s, k, errors[k]);
  constexpr std::array<MeetingCoils, 3> kPairs = {{{LOW, CENTER}, {LOW, HIGH}, {CENTER, HIGH}}};
  for (const MeetingCoils& pair : kPairs) {
    for (const Bar& p : bars[pair.first]) {
      for (const Bar& q : bars[pair.second]) {
        const long double tolerance = FilamentGeometry::kOnFilamentRoundings * LDBL_EPSILON *
                                      std::max(BarSize(p), BarSize(q));
        if (BarsOverlap(p, q, tolerance))
          return pair;
      }
    }
  }
  return std::nullopt;
}

std::string CoilsMeetMessage(const MeetingCoils& coils) {
  return std::string("the coils ") + CoilName(coils.first) + " and " + CoilName(coils.second) +
         " meet: their windings as placed share volume";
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
    Add(CoilName(k), CoilLoops(s, k, errors[k], model), {p.dx, p.dy, s.zCoil(k) + p.dz},
        RotationOf(p));
  }
}

FilamentGeometry::FilamentGeometry(const SystemSource& source) {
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
  anyTurned_ = anyTurned_ || c.turned;
  c.smallestHalfA = c.smallestHalfB = INFINITY;
  c.lowest = INFINITY;
  c.highest = -INFINITY;
  for (const RectangleLoop& l : c.loops) {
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
    const long double tolerance = kRelative * std::max(c.size, pointSize);
    // First the band the coil's filaments fill in its own frame, which most points are far
    // from: off the layer of its heights, inside its smallest loop or outside its largest.
    if (!c.turned) {
      const long double height = p[2] - c.centre[2];
      if (height < c.lowest - tolerance || height > c.highest + tolerance)
        continue;
    }
    const Vector3 d = Minus(p, c.centre);
    const Vector3 local = c.turned ? TransposedTimes(c.rotation, d) : d;
    const long double u = std::fabs(local[0]), v = std::fabs(local[1]);
    if (local[2] < c.lowest - tolerance || local[2] > c.highest + tolerance ||
        u > c.largestHalfA + tolerance || v > c.largestHalfB + tolerance ||
        (u < c.smallestHalfA - tolerance && v < c.smallestHalfB - tolerance))
      continue;
    for (const RectangleLoop& l : c.loops) {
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
  const std::int64_t first = tbb::parallel_reduce(
      tbb::blocked_range<std::int64_t>(0, n, 4096), n,
      [&](const tbb::blocked_range<std::int64_t>& r, std::int64_t found) {
        if (stop && stop())
          return found;
        for (std::int64_t i = r.begin(); i < r.end() && i < found; ++i) {
          if (filaments.CoilThrough(vector(i)))
            return i;
        }
        return found;
      },
      [](std::int64_t a, std::int64_t b) { return std::min(a, b); });
  if (first == n)
    return std::nullopt;
  return SingularFieldMessage(filaments, vector(first), *filaments.CoilThrough(vector(first)),
                              first + 1);
}

}  // namespace tessavar::analysis
