// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "analysis/field/field_source.h"
#include "analysis/field/rectangle_loop.h"

namespace tessavar::analysis {

// The whole winding: each coil's ampere-turns N I spread evenly over its cross-section, the
// rectangular ring between the hole a1 x b1 and the outline a2 x b2 over the height H around
// zCoil. The current density is uniform in the depth u across the ring's thickness
// (a2 - a1)/2 and in the height, so the winding is the integral over (u, h) of the rectangular
// filament loops (am + 2u) x (bm + 2u) in the planes zCoil + h; the turns run round the corners
// as the wire does. The integral is taken by Gauss-Legendre rules of `radial` nodes in u and
// `height` nodes in h, each loop carrying its weight's share of the ampere-turns, with the
// closed-form loop field of calc. The rule converges geometrically wherever the point is away
// from the winding; close to the winding it needs more nodes, inside it it is no model.
class WindingSource final : public FieldSource {
 public:
  // 6 x 6 nodes reach 1E-9 relative on the field throughout the central volume of the default
  // design and its Merritt layout (see the README's convergence table).
  static constexpr int kDefaultRadial = 6;
  static constexpr int kDefaultHeight = 6;
  // More than this per direction is no sensible request: 64 nodes already resolve a point a few
  // hundredths of the winding's size away from it.
  static constexpr int kMaxNodes = 64;

  // Throws std::invalid_argument unless 1 <= radial, height <= kMaxNodes.
  WindingSource(const CoilSystem& s, int radial = kDefaultRadial, int height = kDefaultHeight);

  Vector3 At(long double x, long double y, long double z) const override;
  std::string ModelName() const override { return Name(radial_, height_); }
  // "winding=NxM".
  static std::string Name(int radial, int height);
  // The largest difference, relative to the field at the centre, between this rule and one with
  // four more nodes each way at probe points of the central volume: the centre, the axis
  // halfway to each coil's plane and a point off the axis in the central plane.
  long double RelativeErrorEstimate() const override { return errorEstimate_; }

  // Every coil's filaments (each carrying its share of N as `turns`, so that N I flows in a
  // coil's filaments), whose fields At() sums for the design's current.
  const std::vector<RectangleLoop>& Filaments() const { return filaments_; }

 private:
  // Each filament carries its share of N as `turns`, so that N I flows in a coil's filaments.
  static std::vector<RectangleLoop> FilamentsOf(const CoilSystem& s, int radial, int height);
  static Vector3 FieldOf(const std::vector<RectangleLoop>& filaments, long double I, long double x,
                         long double y, long double z);

  int radial_, height_;
  long double current_;
  std::vector<RectangleLoop> filaments_;
  long double errorEstimate_ = 0;
};

}  // namespace tessavar::analysis
