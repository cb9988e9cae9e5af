// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/system_source.h"

#include <algorithm>

#include "analysis/field/detail/winding_filaments.h"
#include "analysis/field/placed_source.h"
#include "calc/field.h"

namespace tessavar::analysis {

namespace {

// The smallest side of the coils with a winding, or 0.
long double SmallestWoundSide(const System& system) {
  // Zero stands for no wound coil yet, so the first one replaces it instead of being compared with
  // it. Wound coils of 2 x 3 and 1.5 x 4 give 2, then 1.5.
  long double smallest = 0;
  for (const SystemCoil& c : system.coils)
    if (c.winding)
      smallest = smallest == 0 ? std::min(c.a, c.b) : std::min({smallest, c.a, c.b});
  return smallest;
}

// The outer index is the coil's, so the currents can be matched to the loops. A non-empty `built`
// is indexed unchecked; the constructor compares its size first.
std::vector<std::vector<RectangleLoop>> LoopsOf(const System& system, const SystemAsBuilt& built,
                                                const FieldModel& model) {
  std::vector<std::vector<RectangleLoop>> loops;
  loops.reserve(system.coils.size());
  for (std::size_t k = 0; k < system.coils.size(); ++k)
    loops.push_back(
        SystemCoilLoops(system.coils[k], built.empty() ? CoilAsBuilt{} : built[k], model));
  return loops;
}

// The magnetic constant's scale is left out: the sums serve only in the ratio of the error
// estimate, where it would cancel.
Vector3 SumOfLoops(const std::vector<std::vector<RectangleLoop>>& loops,
                   const std::vector<long double>& currents, const Vector3& p) {
  Vector3 sum;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    for (const RectangleLoop& l : loops[k]) {
      const Vector3 b = LoopInduction(l, p, currents[k]);
      sum.x += b.x;
      sum.y += b.y;
      sum.z += b.z;
    }
  }
  return sum;
}

}  // namespace

std::vector<RectangleLoop> SystemCoilLoops(const SystemCoil& coil, const CoilAsBuilt& e,
                                           const FieldModel& model) {
  // The right-hand factor acts first, so the pose turns the coil and the placement then turns the
  // posed coil. Swapping them changes the result whenever the two rotations do not commute.
  const Matrix3 rotation = Product(RotationOf(e.place), RotationOf(coil.pose));
  const bool turned = !IsIdentity(rotation);
  const long double a = coil.a + e.a2 / 2;
  const long double b = coil.b + e.b2 / 2;
  const long double turns = coil.turns + e.turns;
  const Vector3 centre = {coil.centre[0] + e.place.dx, coil.centre[1] + e.place.dy,
                          coil.centre[2] + e.place.dz};
  auto loop = [&](long double la, long double lb, long double lturns, long double height) {
    return LoopAbove(centre, rotation, turned, la, lb, lturns, height);
  };
  // Returns before the winding is looked at, so a coil without one still has a field in this
  // model.
  if (!model.winding)
    return {loop(a, b, turns, 0)};
  if (!coil.winding)
    throw SystemModelError("the coil '" + coil.name +
                           "' has no winding, so it has no field in the model " +
                           FieldModelName(model) + " (thin-turn needs none)");

  // With thickness 10 and a2 = 4 the half thickness is 5 + 1 = 6, and half the mean side has grown
  // by 1. The inner face stays at a/2 + 1 - 6 = a/2 - 5, while the outer one moves from a/2 + 5 to
  // a/2 + 7, which is 4 longer over both ends.
  const long double half = coil.winding->thickness / 2;
  const detail::WindingSection section{.a = a,
                                       .b = b,
                                       .halfThicknessA = half + e.a2 / 4,
                                       .halfThicknessB = half + e.b2 / 4,
                                       .height = coil.winding->height,
                                       .turns = turns};
  std::vector<RectangleLoop> loops;
  // The filaments come in the coil's own frame; the helper turns them and moves them to its
  // centre, using f.centre.z as the height along the coil's axis.
  for (const RectangleLoop& f : detail::WindingFilaments(section, model.radial, model.height))
    loops.push_back(loop(f.a, f.b, f.turns, f.centre.z));
  return loops;
}

// Keeps its own copies of the system and of `built`, then derives the loops, the per-coil tables,
// the flat run for At() and finally the error estimate, each step reading what the earlier ones
// filled.
SystemSource::SystemSource(const System& system, const FieldModel& model,
                           const SystemAsBuilt& built)
    : system_(system), built_(built), model_(model) {
  // Has to precede LoopsOf, which reads built[k] for each coil.
  if (!built.empty() && built.size() != system.coils.size())
    throw std::invalid_argument("a system as built needs one entry per coil");
  loops_ = LoopsOf(system, built, model);
  // The same centre and rotation formulas as in SystemCoilLoops; they must change together, or the
  // torque's point and the contact check would part from the loops.
  for (std::size_t k = 0; k < system.coils.size(); ++k) {
    const SystemCoil& c = system.coils[k];
    const Placement p = built.empty() ? Placement{} : built[k].place;
    centres_.push_back({c.centre[0] + p.dx, c.centre[1] + p.dy, c.centre[2] + p.dz});
    rotations_.push_back(Product(RotationOf(p), RotationOf(c.pose)));
    currents_.push_back(system.CurrentOf(k));
    circuitOf_.push_back(system.CircuitIndex(c.circuit).value_or(0));
  }
  mu0Scale_ = Mu0ScaleOf(system.mu0);
  const Matrix3 alongX = RotationOf(CoilPose{.axis = 'x'});
  const Matrix3 alongY = RotationOf(CoilPose{.axis = 'y'});
  for (std::size_t k = 0; k < loops_.size(); ++k) {
    for (const RectangleLoop& l : loops_[k]) {
      // The rotations are compared exactly, since only an exact permutation allows relabelling
      // axes. A coil along X that is tilted by a tiny angle takes the general path.
      const FlatLoop::Frame frame = !l.turned              ? FlatLoop::kUpright
                                    : l.rotation == alongX ? FlatLoop::kAlongX
                                    : l.rotation == alongY ? FlatLoop::kAlongY
                                                           : FlatLoop::kTurned;
      // The size is read before the push below, so it is the index the loop is about to get in
      // turned_. For the other frames it goes unread.
      flat_.push_back({l.a, l.b, l.turns, currents_[k], l.centre, frame, turned_.size()});
      if (frame == FlatLoop::kTurned)
        turned_.push_back(l);
    }
  }

  // The winding rule's convergence, as the design's: of the coils as described (placing them
  // moves no node closer to the central volume, and a design's placed coils are estimated so),
  // against four more nodes each way at the centre, halfway to each coil's centre and off the
  // axes in the plane z = 0, relative to the larger field there or at the centre.
  if (model.winding && !system.coils.empty()) {
    FieldModel finer = model;
    finer.radial += 4;
    finer.height += 4;
    // With a placement given, the coarse loops are built afresh as described, so that coarse and
    // fine differ in the grid alone.
    const auto nominal = built.empty() ? loops_ : LoopsOf(system, {}, model);
    const auto fineLoops = LoopsOf(system, {}, finer);
    const long double s = SmallestWoundSide(system);
    // A quarter of the smallest side is halfway from the axis to the winding: a side of 0.4 has
    // its mean turn at 0.2 and is probed at 0.1.
    std::vector<Vector3> probes = {{0, 0, 0}, {s / 4, s / 4, 0}};
    for (const SystemCoil& c : system.coils)
      probes.push_back({c.centre[0] / 2, c.centre[1] / 2, c.centre[2] / 2});
    const long double centre = Norm(SumOfLoops(fineLoops, currents_, {0, 0, 0}));
    for (const Vector3& p : probes) {
      const Vector3 fine = SumOfLoops(fineLoops, currents_, p);
      const Vector3 coarse = SumOfLoops(nominal, currents_, p);
      // Taking the larger field keeps a probe where the fields nearly cancel from inflating the
      // estimate: a difference of 1E-6 with 1E-5 there and 1E-3 at the centre counts as 1E-3, not
      // 0.1. Without any field the probe is skipped, which avoids 0 / 0.
      const long double scale = std::max(centre, Norm(fine));
      if (scale > 0)
        errorEstimate_ = std::max(errorEstimate_, Norm(fine - coarse) / scale);
    }
  }
}

// Walks the flat run once, taking the fast closed form for upright and axis-aligned loops and the
// general one for the rest. The order of summation is part of the result, because rounding depends
// on it.
Vector3 SystemSource::At(long double x, long double y, long double z) const {
  // Summed in the order of a design's sources: the thin turns from the first coil's value on,
  // the filaments from zero.
  const Vector3 p = {x, y, z};
  Vector3 sum;
  const bool fromFirst = !model_.winding;
  for (std::size_t i = 0; i < flat_.size(); ++i) {
    const FlatLoop& l = flat_[i];
    const long double dx = x - l.centre.x, dy = y - l.centre.y, dz = z - l.centre.z;
    Vector3 b;
    switch (l.frame) {
      case FlatLoop::kUpright:
        b = FastRectangleInduction(l.a, l.b, l.turns, dx, dy, dz, l.current);
        break;
      case FlatLoop::kAlongX: {  // own X, Y, Z are Y, Z, X
        // A point ahead of the coil at dx = 1 is (0, 0, 1) in its own frame, and the own Z
        // component found there returns as x.
        const Vector3 own = FastRectangleInduction(l.a, l.b, l.turns, dy, dz, dx, l.current);
        b = {own.z, own.x, own.y};
        break;
      }
      case FlatLoop::kAlongY: {  // own X, Y, Z are Z, X, Y
        // Here dy takes the place of the own Z, so the own Z component returns as y.
        const Vector3 own = FastRectangleInduction(l.a, l.b, l.turns, dz, dx, dy, l.current);
        b = {own.y, own.z, own.x};
        break;
      }
      default:
        // Takes the point itself, not the difference, as the stored loop carries its own centre
        // and rotation.
        b = LoopInduction(turned_[l.turned], p, l.current);
    }
    // Assigning rather than adding matters for the sign of zero: 0 + (-0) is +0, which would break
    // the bit-for-bit match.
    if (i == 0 && fromFirst) {
      sum = b;
    } else {
      sum.x += b.x;
      sum.y += b.y;
      sum.z += b.z;
    }
  }
  if (mu0Scale_ != 1)
    sum = mu0Scale_ * sum;
  return sum;
}

// Reads the loops by coil, since the flat run does not record which coil a loop belongs to. All
// filaments of `skip` drop out together.
Vector3 SystemSource::OthersAt(std::size_t skip, const Vector3& p) const {
  Vector3 sum;
  for (std::size_t k = 0; k < loops_.size(); ++k) {
    if (k == skip)
      continue;
    for (const RectangleLoop& l : loops_[k]) {
      const Vector3 b = LoopInduction(l, p, currents_[k]);
      sum.x += b.x;
      sum.y += b.y;
      sum.z += b.z;
    }
  }
  return mu0Scale_ == 1 ? sum : mu0Scale_ * sum;
}

// The field is linear in the current, so the caller can scale it: 2E-3 T/A at 5 A is 0.01 T. An
// index that no coil has gives zero.
Vector3 SystemSource::CircuitFieldPerAmpere(std::size_t circuit, const Vector3& p) const {
  Vector3 sum;
  for (std::size_t k = 0; k < loops_.size(); ++k) {
    if (circuitOf_[k] != circuit)
      continue;
    for (const RectangleLoop& l : loops_[k]) {
      const Vector3 b = LoopInduction(l, p, 1);
      sum.x += b.x;
      sum.y += b.y;
      sum.z += b.z;
    }
  }
  return mu0Scale_ == 1 ? sum : mu0Scale_ * sum;
}

// Sums the gradients of the single loops under the same currents as At(), always by the general
// form.
Matrix3 SystemSource::GradientAt(long double x, long double y, long double z) const {
  Matrix3 sum{};
  for (std::size_t k = 0; k < loops_.size(); ++k) {
    for (const RectangleLoop& l : loops_[k]) {
      const Matrix3 g = LoopGradient(l, {x, y, z}, currents_[k]);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          sum[i][j] += g[i][j];
    }
  }
  // The constant multiplies the finished sum, as in At(), so field and gradient stay in the same
  // units.
  if (mu0Scale_ != 1)
    for (Vector3& row : sum)
      row = mu0Scale_ * row;
  return sum;
}

}  // namespace tessavar::analysis
