// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/placed_source.h"

#include "analysis/field/detail/loop_gradient.h"
#include "analysis/field/detail/winding_filaments.h"
#include "analysis/field/winding_source.h"
#include "calc/field.h"

namespace tessavar::analysis {

// Turns coils as built into lists of rectangular loops and sums the loops' closed-form fields and
// gradients. The constructor fills the loops and centres once, through CoilLoops and LoopAbove;
// the evaluating methods only read them and hand each loop to LoopInduction or LoopGradient. The
// `turned` flag set here decides whether those two pass through the loop's own frame or just
// subtract the centre.
RectangleLoop LoopAbove(const Vector3& centre, const Matrix3& rotation, bool turned, long double a,
                        long double b, long double turns, long double height) {
  RectangleLoop l{a, b, turns, {centre[0], centre[1], centre[2] + height}, rotation, turned};
  // The height runs along the coil's own Z, which the rotation tilts: with rx = 90 a height of 0.1
  // moves the centre by (0, -0.1, 0) and leaves z alone.
  if (turned)
    l.centre = centre + Times(rotation, {0, 0, height});
  return l;
}

std::vector<RectangleLoop> CoilLoops(const CoilSystem& s, CoilIndex k, const CoilAsBuilt& e,
                                     const FieldModel& model) {
  const Matrix3 rotation = RotationOf(e.place);
  // An exact test suffices, because RotationOf is exact at whole quarter turns: rz = 360 gives the
  // identity and takes the unturned path.
  const bool turned = !IsIdentity(rotation);
  const long double a = s.am[k] + e.a2 / 2;
  const long double b = s.bm[k] + e.b2 / 2;
  const long double turns = s.N[k] + e.turns;
  const long double z = s.zCoil(k) + e.place.dz;
  const Vector3 centre{e.place.dx, e.place.dy, z};
  auto loop = [&](long double la, long double lb, long double lturns, long double height) {
    return LoopAbove(centre, rotation, turned, la, lb, lturns, height);
  };
  if (!model.winding)
    return {loop(a, b, turns, 0)};

  // WindingSource's grid on the coil as built: the thickness across the sides of a and across
  // those of b each grow by half their outer error.
  const long double nominalHalf = (s.a2[k] - s.a1[k]) / 4;
  // The thickness is half of outline minus hole, and this is half of that: a1 = 1, a2 = 1.2 and
  // e.a2 = 0.04 give 0.24 / 4 = 0.06 against 0.05 as designed. The b pair starts from the same
  // nominal 0.05.
  const detail::WindingSection section{.a = a,
                                       .b = b,
                                       .halfThicknessA = (s.a2[k] + e.a2 - s.a1[k]) / 4,
                                       .halfThicknessB = nominalHalf + e.b2 / 4,
                                       .height = s.H[k],
                                       .turns = turns};
  const std::vector<RectangleLoop> filaments =
      detail::WindingFilaments(section, model.radial, model.height);
  std::vector<RectangleLoop> loops;
  loops.reserve(filaments.size());
  // A filament's centre.z is its height from the coil's middle plane, not a system coordinate;
  // LoopAbove adds the coil's place.
  for (const RectangleLoop& f : filaments)
    loops.push_back(loop(f.a, f.b, f.turns, f.centre.z));
  return loops;
}

Vector3 LoopInduction(const RectangleLoop& l, const Vector3& p, long double I) {
  // The same subtractions as in WindingSource::FieldOf, with no matrix product whose roundings
  // could alter the nominal result.
  if (!l.turned)
    return FastRectangleInduction(l.a, l.b, l.turns, p[0] - l.centre[0], p[1] - l.centre[1],
                                  p[2] - l.centre[2], I);
  const Vector3 local = TransposedTimes(l.rotation, p - l.centre);
  const Vector3 b = FastRectangleInduction(l.a, l.b, l.turns, local[0], local[1], local[2], I);
  const Vector3 turned = Times(l.rotation, {b.x, b.y, b.z});
  return {turned[0], turned[1], turned[2]};
}

// The centre is a constant shift and drops out of the derivative; the rotation acts twice, on the
// field's components and on the direction of differentiation.
Matrix3 LoopGradient(const RectangleLoop& l, const Vector3& p, long double I) {
  const Vector3 d = p - l.centre;
  if (!l.turned)
    return detail::RectangleGradient(l.a, l.b, l.turns, d[0], d[1], d[2], I);
  const Vector3 local = TransposedTimes(l.rotation, d);
  const Matrix3 g = detail::RectangleGradient(l.a, l.b, l.turns, local[0], local[1], local[2], I);
  // B = R b(R^T (p - c)), so dB/dp = R (db/dlocal) R^T.
  return Product(l.rotation, Product(g, Transposed(l.rotation)));
}

PlacedSource::PlacedSource(const CoilSystem& s, const CoilsAsBuilt& built, const FieldModel& model)
    : current_(s.I), model_(model) {
  for (CoilIndex k : kCoils) {
    loops_[k] = CoilLoops(s, k, built[k], model);
    const Placement& p = built[k].place;
    // Must stay the centre that CoilLoops turns the loops about, otherwise torques would be taken
    // about another point.
    centres_[k] = {p.dx, p.dy, s.zCoil(k) + p.dz};
  }
  // The winding rule's convergence is that of the nominal coils: turning them moves no node
  // closer to the central volume.
  if (model.winding)
    errorEstimate_ = WindingSource(s, model.radial, model.height).RelativeErrorEstimate();
}

Vector3 PlacedSource::At(long double x, long double y, long double z) const {
  // Summed in the order of the nominal sources: the thin turns from LOW's value on, the
  // filaments from zero.
  Vector3 sum;
  // Adding to zero would turn a component of -0 into +0, so the thin-turn sum takes its first
  // loop's value as it is.
  bool first = !model_.winding;
  for (CoilIndex k : kCoils) {
    for (const RectangleLoop& l : loops_[k]) {
      const Vector3 b = LoopInduction(l, {x, y, z}, current_);
      if (first) {
        sum = b;
        first = false;
      } else {
        sum.x += b.x;
        sum.y += b.y;
        sum.z += b.z;
      }
    }
  }
  return sum;
}

// Leaves out all loops of coil `skip`, so p may lie on that coil's own wire, where a thin loop's
// field has no finite value.
Vector3 PlacedSource::OthersAt(CoilIndex skip, const Vector3& p) const {
  Vector3 sum;
  for (CoilIndex k : kCoils) {
    if (k == skip)
      continue;
    for (const RectangleLoop& l : loops_[k]) {
      const Vector3 b = LoopInduction(l, p, current_);
      sum.x += b.x;
      sum.y += b.y;
      sum.z += b.z;
    }
  }
  return sum;
}

Matrix3 PlacedSource::GradientAt(long double x, long double y, long double z) const {
  Matrix3 sum{};
  for (CoilIndex k : kCoils) {
    for (const RectangleLoop& l : loops_[k]) {
      const Matrix3 g = LoopGradient(l, {x, y, z}, current_);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          sum[i][j] += g[i][j];
    }
  }
  return sum;
}

std::string PlacedSource::ModelName() const {
  return FieldModelName(model_);
}

}  // namespace tessavar::analysis
