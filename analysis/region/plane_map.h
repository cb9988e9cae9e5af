// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/field/field_source.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// A plane through the system, named by its horizontal and vertical axes: xz is the plane y = at
// (x horizontal, z vertical), yz the plane x = at (y, z), xy the plane z = at (x, y).
enum class Plane { kXZ, kYZ, kXY };

// The plane a name gives: "xz", "yz" or "xy"; nothing for any other text.
std::optional<Plane> PlaneNamed(std::string_view name);

// The horizontal and vertical axis ranges of a map, m.
struct PlaneExtent {
  long double h0, h1, v0, v1;
};

// A rectangle of a coil's winding cut by the plane, in the plane's axes, m.
struct SectionRect {
  long double h0, h1, v0, v1;
};

// What a plane cuts of a system's coil in any pose, in the plane's axes (m), corners in order
// around it (counterclockwise): a convex piece of a winding's cut (the cut of its outer prism
// less the cut of its hole's prism, in as few convex pieces as the hole has sides: two for a
// frame cut across its hole, one where the plane misses the hole); for a thin turn, a point
// where a side pierces the plane (one corner) or a side lying in it (two).
struct SectionPolygon {
  std::vector<std::array<long double, 2>> corners;
};

// The deviation |B(p) - B(centre)| / |B(centre)| sampled on a regular grid of a plane. Samples
// include both ends of each range: column c lies at h0 + c (h1 - h0) / (columns - 1), row r at
// v0 + r (v1 - v0) / (rows - 1).
struct DeviationMap {
  Plane plane;
  long double at;  // the plane's offset along its normal axis, m
  PlaneExtent extent;
  int columns, rows;
  std::vector<long double> deviation;  // rows*columns, row 0 at v0, column 0 at h0
  std::vector<long double> tolerances;
  std::vector<SectionRect> sections;  // the windings the plane cuts, of a design
  std::vector<SectionPolygon> cuts;   // what the plane cuts of a system's coils
  std::string model;                  // the field model's name
  std::string constant;               // a system's magnetic constant, by name; "" for a design
};

// The axis names of a plane ("x", "z" for kXZ) and of its normal ("y").
const char* HorizontalAxisName(Plane plane);
const char* VerticalAxisName(Plane plane);
const char* NormalAxisName(Plane plane);

// The ranges that show every coil's winding in the plane with a margin around it: symmetric
// about the axis in x and y, spanning the coils' heights in z.
PlaneExtent DefaultExtent(const CoilSystem& s, Plane plane);

// The rectangles of the coils' windings that the plane at `at` cuts. A coil's winding fills the
// frame between its outer outline a2 x b2 and its hole a1 x b1 over its height H around zCoil.
std::vector<SectionRect> WindingSections(const CoilSystem& s, Plane plane, long double at);

// The most samples along a side of a map: 2048^2 points of 16 bytes stay within 64 MiB.
inline constexpr int kMaxMapResolution = 2048;

// Samples the deviation on the plane, `resolution` points along the longer side of the extent
// and proportionally many along the shorter one (at least 2), on all cores. `s` must be a
// computed design (its winding and b1 known). Throws std::invalid_argument for a resolution
// below 2 or above kMaxMapResolution, an extent that is empty or not finite, or a tolerance that is
// not a positive finite number, and std::domain_error when the field at the centre is zero.
DeviationMap SampleDeviationMap(const FieldSource& field, const CoilSystem& s, Plane plane,
                                long double at, const PlaneExtent& extent, int resolution,
                                std::vector<long double> tolerances);

// The deviation alone, as SampleDeviationMap samples it, with no coils drawn: for a map of
// coils that are no design's (analysis/region/system_sections.h).
DeviationMap SamplePlaneDeviation(const FieldSource& field, Plane plane, long double at,
                                  const PlaneExtent& extent, int resolution,
                                  std::vector<long double> tolerances);

}  // namespace tessavar::analysis
