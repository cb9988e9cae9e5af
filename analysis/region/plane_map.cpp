// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/region/plane_map.h"

#include "analysis/field/deviation.h"
#include "analysis/table/point_chunks.h"
#include "calc/field.h"
#include "calc/vector3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace tessavar::analysis {

std::optional<Plane> PlaneNamed(std::string_view name) {
  if (name == "xz")
    return Plane::kXZ;
  if (name == "yz")
    return Plane::kYZ;
  if (name == "xy")
    return Plane::kXY;
  return std::nullopt;
}
namespace {

// The point of the plane at horizontal h and vertical v, in system coordinates.
Vector3 PlanePoint(Plane plane, long double at, long double h, long double v) {
  switch (plane) {
    case Plane::kXZ:
      return {h, at, v};
    case Plane::kYZ:
      return {at, h, v};
    case Plane::kXY:
      break;
  }
  return {h, v, at};
}

// The winding of a coil cut across one of its side pairs by the line `across` = at, where the
// hole spans +-hole/2 and the outline +-outer/2 along that line's direction, and the line crosses
// the other side pair at +-holeOther/2, +-outerOther/2. Appends the cut's spans along the line.
void AppendCut(std::vector<std::pair<long double, long double>>& spans, long double at,
               long double hole, long double outer, long double holeOther, long double outerOther) {
  const long double d = std::fabs(at);
  if (d < holeOther / 2) {
    // Through the hole: the two opposite sides of the frame.
    spans.emplace_back(-outer / 2, -hole / 2);
    spans.emplace_back(hole / 2, outer / 2);
  } else if (d <= outerOther / 2) {
    // Through the frame itself: the whole outline.
    spans.emplace_back(-outer / 2, outer / 2);
  }
}

bool PositiveFinite(long double v) {
  return std::isfinite(v) && v > 0;
}

}  // namespace

const char* HorizontalAxisName(Plane plane) {
  return plane == Plane::kYZ ? "y" : "x";
}
const char* VerticalAxisName(Plane plane) {
  return plane == Plane::kXY ? "y" : "z";
}
const char* NormalAxisName(Plane plane) {
  return plane == Plane::kXZ ? "y" : plane == Plane::kYZ ? "x" : "z";
}

PlaneExtent DefaultExtent(const CoilSystem& s, Plane plane) {
  long double halfX = 0, halfY = 0;
  long double bottom = 0, top = 0;
  bool first = true;
  for (CoilIndex k : kCoils) {
    halfX = std::max(halfX, s.a2[k] / 2);
    halfY = std::max(halfY, s.b2[k] / 2);
    const long double lo = s.zCoil(k) - s.H[k] / 2, hi = s.zCoil(k) + s.H[k] / 2;
    bottom = first ? lo : std::min(bottom, lo);
    top = first ? hi : std::max(top, hi);
    first = false;
  }
  // A quarter of the largest half-side around the windings, so the field just outside the
  // outermost wires shows too.
  const long double margin = std::max(halfX, halfY) / 4;
  const long double h = (plane == Plane::kYZ ? halfY : halfX) + margin;
  if (plane == Plane::kXY)
    return {-h, h, -(halfY + margin), halfY + margin};
  return {-h, h, bottom - margin, top + margin};
}

std::vector<SectionRect> WindingSections(const CoilSystem& s, Plane plane, long double at) {
  std::vector<SectionRect> sections;
  for (CoilIndex k : kCoils) {
    const long double bottom = s.zCoil(k) - s.H[k] / 2, top = s.zCoil(k) + s.H[k] / 2;
    std::vector<std::pair<long double, long double>> spans;
    switch (plane) {
      case Plane::kXZ:  // y = at: the spans along x
        AppendCut(spans, at, s.a1[k], s.a2[k], s.b1[k], s.b2[k]);
        break;
      case Plane::kYZ:  // x = at: the spans along y
        AppendCut(spans, at, s.b1[k], s.b2[k], s.a1[k], s.a2[k]);
        break;
      case Plane::kXY:
        if (at >= bottom && at <= top) {
          // The whole frame: the two sides along x over the full width, the two along y between
          // them.
          const long double a1 = s.a1[k] / 2, a2 = s.a2[k] / 2;
          const long double b1 = s.b1[k] / 2, b2 = s.b2[k] / 2;
          sections.push_back({-a2, a2, -b2, -b1});
          sections.push_back({-a2, a2, b1, b2});
          sections.push_back({-a2, -a1, -b1, b1});
          sections.push_back({a1, a2, -b1, b1});
        }
        continue;
    }
    for (const auto& [h0, h1] : spans)
      sections.push_back({h0, h1, bottom, top});
  }
  return sections;
}

DeviationMap SamplePlaneDeviation(const FieldSource& field, Plane plane, long double at,
                                  const PlaneExtent& extent, int resolution,
                                  std::vector<long double> tolerances) {
  if (resolution < 2 || resolution > kMaxMapResolution)
    throw std::invalid_argument("the map resolution must be between 2 and " +
                                std::to_string(kMaxMapResolution) + " points, not " +
                                std::to_string(resolution));
  const long double width = extent.h1 - extent.h0, height = extent.v1 - extent.v0;
  if (!std::isfinite(at) || !std::isfinite(extent.h0) || !std::isfinite(extent.v0) ||
      !PositiveFinite(width) || !PositiveFinite(height))
    throw std::invalid_argument(
        "the map extent must be finite and run from a lower to a higher value on both axes");
  for (long double tolerance : tolerances) {
    if (!PositiveFinite(tolerance))
      throw std::invalid_argument("a tolerance must be a positive finite number");
  }
  const Vector3 centre = field.At(0, 0, 0);
  if (!(InductionModulus(centre) > 0))
    throw std::domain_error("the field at the centre is zero, so no deviation from it exists");

  // Equal spacing on both axes as far as whole counts allow, so the map keeps its proportions.
  const long double longer = std::max(width, height);
  const auto count = [&](long double side) {
    return std::max(2, static_cast<int>(std::lround((resolution - 1) * side / longer)) + 1);
  };
  DeviationMap map{.plane = plane,
                   .at = at,
                   .extent = extent,
                   .columns = count(width),
                   .rows = count(height),
                   .deviation = {},
                   .tolerances = std::move(tolerances),
                   .sections = {},
                   .cuts = {},
                   .model = field.ModelName(),
                   .constant = {}};
  map.deviation.resize(static_cast<std::size_t>(map.rows) * map.columns);
  const long double dh = width / (map.columns - 1), dv = height / (map.rows - 1);
  // The points row by row, as the deviations are stored.
  ForEachPointChunk(static_cast<std::int64_t>(map.deviation.size()), [&](const PointChunk& chunk) {
    for (std::int64_t i = chunk.first; i < chunk.last; ++i) {
      const int r = static_cast<int>(i / map.columns), c = static_cast<int>(i % map.columns);
      const long double v = r == map.rows - 1 ? extent.v1 : extent.v0 + r * dv;
      const long double h = c == map.columns - 1 ? extent.h1 : extent.h0 + c * dh;
      const Vector3 p = PlanePoint(plane, at, h, v);
      map.deviation[static_cast<std::size_t>(i)] = Deviation(field, centre, p.x, p.y, p.z);
    }
  });
  return map;
}

DeviationMap SampleDeviationMap(const FieldSource& field, const CoilSystem& s, Plane plane,
                                long double at, const PlaneExtent& extent, int resolution,
                                std::vector<long double> tolerances) {
  DeviationMap map =
      SamplePlaneDeviation(field, plane, at, extent, resolution, std::move(tolerances));
  map.sections = WindingSections(s, plane, at);
  return map;
}

}  // namespace tessavar::analysis
