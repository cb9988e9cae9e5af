// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/winding_source.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "analysis/field/detail/winding_filaments.h"
#include "calc/field.h"

namespace tessavar::analysis {

// Replaces each coil's winding by a grid of weighted rectangular filaments and sums their
// closed-form fields. The constructor builds the grid once and compares it with a finer one, which
// is then dropped; afterwards At only reads the stored filaments.
WindingSource::WindingSource(const CoilSystem& s, int radial, int height)
    : radial_(radial), height_(height), current_(s.I) {
  if (radial < 1 || height < 1 || radial > kMaxNodes || height > kMaxNodes)
    throw std::invalid_argument("the winding grid needs 1 to " + std::to_string(kMaxNodes) +
                                " nodes each way");
  filaments_ = FilamentsOf(s, radial, height);

  // The limit binds the request, not this check: 64 nodes asked for give 68 here.
  const std::vector<RectangleLoop> finer = FilamentsOf(s, radial + 4, height + 4);
  const long double smallest =
      std::min({s.am[LOW], s.am[CENTER], s.am[HIGH], s.bm[LOW], s.bm[CENTER], s.bm[HIGH]});
  // A quarter of the smallest mean side lies halfway from the axis to that turn's wire, which
  // stands at half the side.
  std::vector<Vector3> probes = {{0, 0, 0}, {smallest / 4, smallest / 4, 0}};
  for (CoilIndex k : kCoils)
    probes.push_back({0, 0, s.zCoil(k) / 2});
  const long double centre = Norm(FieldOf(finer, current_, 0, 0, 0));
  for (const Vector3& p : probes) {
    const Vector3 fine = FieldOf(finer, current_, p[0], p[1], p[2]);
    const Vector3 coarse = FieldOf(filaments_, current_, p[0], p[1], p[2]);
    // Where the field is stronger than at the centre, its own size is the measure: with 1 at the
    // centre and 2 here, a difference of 2E-9 counts as 1E-9. With no current the scale is 0 and
    // the estimate stays 0 instead of becoming 0 / 0.
    const long double scale = std::max(centre, Norm(fine));
    if (scale > 0)
      errorEstimate_ = std::max(errorEstimate_, Norm(fine - coarse) / scale);
  }
}

std::vector<RectangleLoop> WindingSource::FilamentsOf(const CoilSystem& s, int radial, int height) {
  std::vector<RectangleLoop> filaments;
  filaments.reserve(static_cast<std::size_t>(3 * radial * height));
  for (CoilIndex k : kCoils) {
    // The ring is as thick across the sides of a as across those of b.
    const long double halfThickness = (s.a2[k] - s.a1[k]) / 4;
    const detail::WindingSection section{.a = s.am[k],
                                         .b = s.bm[k],
                                         .halfThicknessA = halfThickness,
                                         .halfThicknessB = halfThickness,
                                         .height = s.H[k],
                                         .turns = s.N[k]};
    // Taken by value, since the height from the coil's middle plane is rewritten as a system z.
    for (RectangleLoop f : detail::WindingFilaments(section, radial, height)) {
      f.centre.z = s.zCoil(k) + f.centre.z;
      filaments.push_back(f);
    }
  }
  return filaments;
}

// Static and given its filaments, so that the constructor can evaluate both grids by the same sum.
Vector3 WindingSource::FieldOf(const std::vector<RectangleLoop>& filaments, long double I,
                               long double x, long double y, long double z) {
  Vector3 sum;
  for (const RectangleLoop& f : filaments) {
    const Vector3 b = FastRectangleInduction(f.a, f.b, f.turns, x - f.centre.x, y - f.centre.y,
                                             z - f.centre.z, I);
    sum.x += b.x;
    sum.y += b.y;
    sum.z += b.z;
  }
  return sum;
}

Vector3 WindingSource::At(long double x, long double y, long double z) const {
  return FieldOf(filaments_, current_, x, y, z);
}

std::string WindingSource::Name(int radial, int height) {
  return "winding=" + std::to_string(radial) + "x" + std::to_string(height);
}

}  // namespace tessavar::analysis
