// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "analysis/field_source.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// A plane through the system: xz and yz contain the Z axis, xy is perpendicular to it.
enum class Plane { kXZ, kYZ, kXY };
struct PlaneExtent {
  long double h0, h1, v0, v1;  // horizontal and vertical axis ranges, m
};
struct SectionRect {
  long double h0, h1, v0, v1;  // a coil's winding cut by the plane
};
// The deviation sampled on a plane, with what a picture of it draws.
struct DeviationMap {
  Plane plane;
  long double at;
  PlaneExtent extent;
  int columns, rows;
  std::vector<long double> deviation;  // rows*columns, row 0 at v0, column 0 at h0
  std::vector<long double> tolerances;
  std::vector<SectionRect> sections;
  std::string model;
};
// The range that shows the coils with a margin.
PlaneExtent DefaultExtent(const CoilSystem& s, Plane plane);
DeviationMap SampleDeviationMap(const FieldSource& field, const CoilSystem& s, Plane plane,
                                long double at, const PlaneExtent& extent, int resolution,
                                std::vector<long double> tolerances);

}  // namespace tessavar::analysis
