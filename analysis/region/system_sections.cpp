// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/region/system_sections.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <utility>

namespace tessavar::analysis {

namespace {

using Point2 = std::array<long double, 2>;

// The system axes of a plane's horizontal, vertical and normal directions.
struct PlaneAxes {
  std::size_t h, v, n;
};

PlaneAxes AxesOf(Plane plane) {
  switch (plane) {
    case Plane::kXZ:
      return {0, 2, 1};
    case Plane::kYZ:
      return {1, 2, 0};
    case Plane::kXY:
      break;
  }
  return {0, 1, 2};
}

// A rectangular bar of a winding: its centre, its edge directions (a rotation's columns) and its
// half extents along them.
struct Bar {
  Vector3 centre;
  std::array<Vector3, 3> axis;
  Vector3 half;
};

std::array<Vector3, 3> Columns(const Matrix3& r) {
  return {Vector3{r[0][0], r[1][0], r[2][0]}, Vector3{r[0][1], r[1][1], r[2][1]},
          Vector3{r[0][2], r[1][2], r[2][2]}};
}

// The outer and inner sides of a coil's winding as built, and its height.
struct Frame {
  long double outerA, outerB, innerA, innerB, height;
};

Frame FrameOf(const SystemCoil& coil, const CoilAsBuilt& e) {
  const CoilWinding& w = *coil.winding;
  return {coil.a + w.thickness + e.a2, coil.b + w.thickness + e.b2, coil.a - w.thickness,
          coil.b - w.thickness, w.height};
}

// The prism a x b over the winding's height about the coil's centre.
Bar Prism(long double a, long double b, long double height, const Vector3& centre,
          const Matrix3& rotation) {
  return Bar{centre, Columns(rotation), {a / 2, b / 2, height / 2}};
}

std::array<Vector3, 8> BarCorners(const Bar& bar) {
  std::array<Vector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    Vector3 c = bar.centre;
    for (int j = 0; j < 3; ++j)
      c = c + ((i >> j & 1) ? bar.half[j] : -bar.half[j]) * bar.axis[j];
    corners[i] = c;
  }
  return corners;
}

// The four corners of a rectangle a x b about `centre` in the plane of a rotation's first two
// columns, in order around it.
std::array<Vector3, 4> RectangleCorners(long double a, long double b, const Vector3& centre,
                                        const Matrix3& rotation) {
  std::array<Vector3, 4> corners;
  const long double signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i)
    corners[i] = centre + Times(rotation, {signs[i][0] * a / 2, signs[i][1] * b / 2, 0});
  return corners;
}

long double Cross2(const Point2& o, const Point2& a, const Point2& b) {
  return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// The convex hull of the points in order around it (Andrew's monotone chain), points within
// `tolerance` of one another taken as one: what is left of a face lying in the plane or of an
// edge through a corner is one corner, not two.
std::vector<Point2> ConvexHull(std::vector<Point2> points, long double tolerance) {
  std::sort(points.begin(), points.end());
  std::vector<Point2> distinct;
  for (const Point2& p : points) {
    const bool near = std::any_of(distinct.begin(), distinct.end(), [&](const Point2& q) {
      return std::fabs(p[0] - q[0]) <= tolerance && std::fabs(p[1] - q[1]) <= tolerance;
    });
    if (!near)
      distinct.push_back(p);
  }
  if (distinct.size() < 3)
    return distinct;
  std::vector<Point2> hull(2 * distinct.size());
  std::size_t k = 0;
  for (const Point2& p : distinct) {
    while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], p) <= 0)
      --k;
    hull[k++] = p;
  }
  for (std::size_t i = distinct.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross2(hull[k - 2], hull[k - 1], distinct[i]) <= 0)
      --k;
    hull[k++] = distinct[i];
  }
  hull.resize(k - 1);
  return hull;
}

// The part of a convex polygon (counterclockwise) on the left of the line from a to b, or on its
// right (Sutherland and Hodgman's clip by one edge).
std::vector<Point2> ClipByLine(const std::vector<Point2>& polygon, const Point2& a, const Point2& b,
                               bool left) {
  std::vector<Point2> out;
  const auto side = [&](const Point2& p) {
    const long double c = Cross2(a, b, p);
    return left ? c : -c;
  };
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point2& p = polygon[i];
    const Point2& q = polygon[(i + 1) % polygon.size()];
    const long double sp = side(p), sq = side(q);
    if (sp >= 0)
      out.push_back(p);
    if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
      const long double t = sp / (sp - sq);
      out.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
    }
  }
  return out;
}

long double Area(const std::vector<Point2>& polygon) {
  long double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point2& p = polygon[i];
    const Point2& q = polygon[(i + 1) % polygon.size()];
    twice += p[0] * q[1] - q[0] * p[1];
  }
  return twice / 2;
}

// A convex polygon less a convex hole inside it, as convex pieces: beyond each of the hole's
// edges in turn, what the earlier edges left. Pieces thinner than `tolerance` (where the hole
// reaches the outline, as a frame cut across its hole) are none. No hole: the polygon itself.
std::vector<std::vector<Point2>> ConvexDifference(std::vector<Point2> polygon,
                                                  const std::vector<Point2>& hole,
                                                  long double tolerance) {
  if (hole.size() < 3)
    return {std::move(polygon)};
  long double size = 0;
  for (const Point2& p : polygon)
    for (const Point2& q : polygon)
      size = std::max({size, std::fabs(p[0] - q[0]), std::fabs(p[1] - q[1])});
  std::vector<std::vector<Point2>> pieces;
  std::vector<Point2> rest = std::move(polygon);
  for (std::size_t i = 0; i < hole.size() && rest.size() >= 3; ++i) {
    const Point2& a = hole[i];
    const Point2& b = hole[(i + 1) % hole.size()];
    std::vector<Point2> beyond = ClipByLine(rest, a, b, false);
    if (beyond.size() >= 3 && Area(beyond) > tolerance * size)
      pieces.push_back(ConvexHull(std::move(beyond), tolerance));
    rest = ClipByLine(rest, a, b, true);
  }
  return pieces;
}

// The points where the segment from p to q meets the plane x_n = at: its end on the plane, or
// the crossing between ends on either side; a segment lying in the plane gives both ends.
void AppendCrossing(std::vector<Point2>& points, const Vector3& p, const Vector3& q,
                    const PlaneAxes& axes, long double at) {
  const long double dp = p[axes.n] - at, dq = q[axes.n] - at;
  if (dp == 0)
    points.push_back({p[axes.h], p[axes.v]});
  if (dq == 0)
    points.push_back({q[axes.h], q[axes.v]});
  if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
    const long double t = dp / (dp - dq);
    points.push_back(
        {p[axes.h] + t * (q[axes.h] - p[axes.h]), p[axes.v] + t * (q[axes.v] - p[axes.v])});
  }
}

// The cut of a bar: the hull of where its twelve edges meet the plane, or nothing.
std::vector<Point2> BarCut(const Bar& bar, const PlaneAxes& axes, long double at,
                           long double tolerance) {
  const std::array<Vector3, 8> corners = BarCorners(bar);
  std::vector<Point2> points;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!(i >> j & 1))
        AppendCrossing(points, corners[i], corners[i | 1 << j], axes, at);
    }
  }
  return ConvexHull(points, tolerance);
}

long double LargestMagnitude(const Vector3& v) {
  return std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
}

// Every corner of a coil as built: its winding's outer prism, or its mean turn.
std::vector<Vector3> CoilCorners(const SystemSource& source, std::size_t k) {
  const SystemCoil& coil = source.Described().coils[k];
  const CoilAsBuilt e = source.Built().empty() ? CoilAsBuilt{} : source.Built()[k];
  if (!coil.winding) {
    const std::array<Vector3, 4> corners = RectangleCorners(coil.a + e.a2 / 2, coil.b + e.b2 / 2,
                                                            source.Centre(k), source.Rotation(k));
    return {corners.begin(), corners.end()};
  }
  const Frame f = FrameOf(coil, e);
  const std::array<Vector3, 8> corners =
      BarCorners(Prism(f.outerA, f.outerB, f.height, source.Centre(k), source.Rotation(k)));
  return {corners.begin(), corners.end()};
}

}  // namespace

std::vector<SectionPolygon> SystemSections(const SystemSource& source, Plane plane,
                                           long double at) {
  const PlaneAxes axes = AxesOf(plane);
  std::vector<SectionPolygon> sections;
  for (std::size_t k = 0; k < source.CoilCount(); ++k) {
    const SystemCoil& coil = source.Described().coils[k];
    const CoilAsBuilt e = source.Built().empty() ? CoilAsBuilt{} : source.Built()[k];
    long double size = std::fabs(at);
    for (const Vector3& c : CoilCorners(source, k))
      size = std::max(size, LargestMagnitude(c));
    const long double tolerance = 64 * LDBL_EPSILON * size;
    if (coil.winding) {
      const Frame f = FrameOf(coil, e);
      std::vector<Point2> outer =
          BarCut(Prism(f.outerA, f.outerB, f.height, source.Centre(k), source.Rotation(k)), axes,
                 at, tolerance);
      if (outer.empty())
        continue;
      // The hole's prism lies inside the outer one: its cut lies inside the outer cut. A hole
      // the plane only grazes (a point or a segment) takes nothing out.
      std::vector<Point2> hole =
          BarCut(Prism(f.innerA, f.innerB, f.height, source.Centre(k), source.Rotation(k)), axes,
                 at, tolerance);
      for (std::vector<Point2>& piece : ConvexDifference(std::move(outer), hole, tolerance))
        sections.push_back({std::move(piece)});
      continue;
    }
    // A thin turn: each side meets the plane in a point or lies in it.
    const std::array<Vector3, 4> corners = RectangleCorners(coil.a + e.a2 / 2, coil.b + e.b2 / 2,
                                                            source.Centre(k), source.Rotation(k));
    std::vector<std::vector<Point2>> cuts;
    for (int i = 0; i < 4; ++i) {
      std::vector<Point2> points;
      AppendCrossing(points, corners[i], corners[(i + 1) % 4], axes, at);
      if (!points.empty())
        cuts.push_back(ConvexHull(points, tolerance));
    }
    // A corner on the plane is the end of two sides: one point, drawn once, and none beside a
    // side lying in the plane.
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      const auto same = [&](const Point2& p, const Point2& q) {
        return std::fabs(p[0] - q[0]) <= tolerance && std::fabs(p[1] - q[1]) <= tolerance;
      };
      bool covered = false;
      for (std::size_t j = 0; j < cuts.size() && cuts[i].size() == 1 && !covered; ++j) {
        if (j == i || (cuts[j].size() == 1 && j > i))
          continue;
        for (const Point2& q : cuts[j])
          covered = covered || same(cuts[i][0], q);
      }
      if (!covered)
        sections.push_back({cuts[i]});
    }
  }
  return sections;
}

PlaneExtent SystemExtent(const SystemSource& source, Plane plane) {
  const PlaneAxes axes = AxesOf(plane);
  long double h0 = INFINITY, h1 = -INFINITY, v0 = INFINITY, v1 = -INFINITY;
  long double largestHalfSide = 0;
  for (std::size_t k = 0; k < source.CoilCount(); ++k) {
    const SystemCoil& coil = source.Described().coils[k];
    const long double thickness = coil.winding ? coil.winding->thickness : 0;
    largestHalfSide = std::max(largestHalfSide, (std::max(coil.a, coil.b) + thickness) / 2);
    for (const Vector3& c : CoilCorners(source, k)) {
      h0 = std::min(h0, c[axes.h]);
      h1 = std::max(h1, c[axes.h]);
      v0 = std::min(v0, c[axes.v]);
      v1 = std::max(v1, c[axes.v]);
    }
  }
  // The centre, where the deviation is measured from, is always shown.
  h0 = std::min(h0, 0.0L);
  h1 = std::max(h1, 0.0L);
  v0 = std::min(v0, 0.0L);
  v1 = std::max(v1, 0.0L);
  const long double margin = largestHalfSide / 4;
  return {h0 - margin, h1 + margin, v0 - margin, v1 + margin};
}

DeviationMap SampleSystemDeviationMap(const FieldSource& field, const SystemSource& system,
                                      Plane plane, long double at, const PlaneExtent& extent,
                                      int resolution, std::vector<long double> tolerances) {
  DeviationMap map =
      SamplePlaneDeviation(field, plane, at, extent, resolution, std::move(tolerances));
  map.cuts = SystemSections(system, plane, at);
  map.constant = MagneticConstantName(system.Described().mu0);
  return map;
}

}  // namespace tessavar::analysis
