// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/placed_source.h"

#include "analysis/detail/gauss_legendre.h"
#include "analysis/detail/loop_gradient.h"
#include "analysis/winding_source.h"
#include "calc/field.h"

namespace tessavar::analysis {

namespace {

Vector3 Plus(const Vector3& a, const Vector3& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

Vector3 Minus(const Vector3& a, const Vector3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

}  // namespace

std::vector<PlacedLoop> CoilLoops(const CoilSystem& s, CoilIndex k, const CoilErrors& e,
                                  const FieldModel& model) {
  const Matrix3 rotation = RotationOf(e.place);
  const bool turned = !IsIdentity(rotation);
  const long double a = s.am[k] + e.a2 / 2;
  const long double b = s.bm[k] + e.b2 / 2;
  const long double turns = s.N[k] + e.turns;
  const long double z = s.zCoil(k) + e.place.dz;
  // A loop `height` above the coil's centre along the coil's own axis.
  auto loop = [&](long double la, long double lb, long double lturns, long double height) {
    PlacedLoop l{la, lb, lturns, {e.place.dx, e.place.dy, z + height}, rotation, turned};
    if (turned)
      l.centre = Plus({e.place.dx, e.place.dy, z}, Times(rotation, {0, 0, height}));
    return l;
  };
  if (!model.winding)
    return {loop(a, b, turns, 0)};

  // WindingSource's grid: depth u from the mean turn in the thickness, each side moving out by
  // u; the thickness across the X sides and across the Y sides each grow by half their outer
  // error.
  const QuadratureRule across = GaussLegendre(model.radial);
  const QuadratureRule along = GaussLegendre(model.height);
  const long double nominalHalf = (s.a2[k] - s.a1[k]) / 4;
  const long double halfX = (s.a2[k] + e.a2 - s.a1[k]) / 4;
  const long double halfY = nominalHalf + e.b2 / 4;
  const long double halfHeight = s.H[k] / 2;
  std::vector<PlacedLoop> loops;
  loops.reserve(static_cast<std::size_t>(model.radial * model.height));
  for (int i = 0; i < model.radial; ++i) {
    const long double uX = halfX * across.nodes[i];
    const long double uY = halfY * across.nodes[i];
    for (int j = 0; j < model.height; ++j) {
      const long double share = across.weights[i] * along.weights[j] / 4;
      loops.push_back(loop(a + 2 * uX, b + 2 * uY, turns * share, halfHeight * along.nodes[j]));
    }
  }
  return loops;
}

Induction PlacedLoopInduction(const PlacedLoop& l, const Vector3& p, long double I) {
  if (!l.turned)
    return FastRectangleInduction(l.a, l.b, l.turns, p[0] - l.centre[0], p[1] - l.centre[1],
                                  p[2] - l.centre[2], I);
  const Vector3 local = TransposedTimes(l.rotation, Minus(p, l.centre));
  const Induction b = FastRectangleInduction(l.a, l.b, l.turns, local[0], local[1], local[2], I);
  const Vector3 turned = Times(l.rotation, {b.x, b.y, b.z});
  return {turned[0], turned[1], turned[2]};
}

Matrix3 PlacedLoopGradient(const PlacedLoop& l, const Vector3& p, long double I) {
  const Vector3 d = Minus(p, l.centre);
  if (!l.turned)
    return detail::RectangleGradient(l.a, l.b, l.turns, d[0], d[1], d[2], I);
  const Vector3 local = TransposedTimes(l.rotation, d);
  const Matrix3 g = detail::RectangleGradient(l.a, l.b, l.turns, local[0], local[1], local[2], I);
  // B = R b(R^T (p - c)), so dB/dp = R (db/dlocal) R^T.
  return Product(l.rotation, Product(g, Transposed(l.rotation)));
}

PlacedSource::PlacedSource(const CoilSystem& s, const DesignErrors& errors, const FieldModel& model)
    : current_(s.I), model_(model) {
  for (CoilIndex k : kCoils) {
    loops_[k] = CoilLoops(s, k, errors[k], model);
    const Placement& p = errors[k].place;
    centres_[k] = {p.dx, p.dy, s.zCoil(k) + p.dz};
  }
  // The winding rule's convergence is that of the nominal coils: turning them moves no node
  // closer to the central volume.
  if (model.winding)
    errorEstimate_ = WindingSource(s, model.radial, model.height).RelativeErrorEstimate();
}

Induction PlacedSource::At(long double x, long double y, long double z) const {
  // Summed in the order of the nominal sources: the thin turns from LOW's value on, the
  // filaments from zero.
  Induction sum;
  bool first = !model_.winding;
  for (CoilIndex k : kCoils) {
    for (const PlacedLoop& l : loops_[k]) {
      const Induction b = PlacedLoopInduction(l, {x, y, z}, current_);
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

Induction PlacedSource::OthersAt(CoilIndex skip, const Vector3& p) const {
  Induction sum;
  for (CoilIndex k : kCoils) {
    if (k == skip)
      continue;
    for (const PlacedLoop& l : loops_[k]) {
      const Induction b = PlacedLoopInduction(l, p, current_);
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
    for (const PlacedLoop& l : loops_[k]) {
      const Matrix3 g = PlacedLoopGradient(l, {x, y, z}, current_);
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
