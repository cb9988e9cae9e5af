// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/field/field_source.h"
#include "analysis/field/placement.h"
#include "analysis/field/rectangle_loop.h"

namespace tessavar::analysis {

// A coil's mean turn or a filament of its winding, `height` above the coil's centre along the
// coil's own axis, turned by `rotation` about that centre (`turned` when it is not the identity):
// how every placed coil, of a design or of a system, sets its loops.
RectangleLoop LoopAbove(const Vector3& centre, const Matrix3& rotation, bool turned, long double a,
                        long double b, long double turns, long double height);

// The loops of coil k as built (e): its mean turn, or the filaments of its winding
// (the same grid, weights and order as WindingSource, so that a coil in its nominal place gives
// the nominal filaments bit for bit).
std::vector<RectangleLoop> CoilLoops(const CoilSystem& s, CoilIndex k, const CoilAsBuilt& e,
                                     const FieldModel& model);

// The field of one loop (placed or nominal) carrying I at a point of the system: the loop's closed
// form (calc's FastRectangleInduction) in the loop's own frame, turned back.
Vector3 LoopInduction(const RectangleLoop& loop, const Vector3& p, long double I);
// Its Jacobian dB_i / dx_j, T/m, in closed form.
Matrix3 LoopGradient(const RectangleLoop& loop, const Vector3& p, long double I);

// A computed design with its coils as built: every coil shifted, turned and resized as `built`
// says, in the thin-turn or the whole-winding model, at the design's current. With every coil as
// designed it gives ThinTurnSource's or WindingSource's field bit for bit.
class PlacedSource final : public FieldSource {
 public:
  PlacedSource(const CoilSystem& s, const CoilsAsBuilt& built, const FieldModel& model);

  Vector3 At(long double x, long double y, long double z) const override;
  // dB_i / dx_j, T/m; where no current flows it is symmetric and traceless (curl-free and
  // divergence-free) to a few 80-bit roundings of its largest term.
  Matrix3 GradientAt(long double x, long double y, long double z) const;
  // The field of every coil but `skip`.
  Vector3 OthersAt(CoilIndex skip, const Vector3& p) const;
  std::string ModelName() const override;
  long double RelativeErrorEstimate() const override { return errorEstimate_; }

  const std::vector<RectangleLoop>& Loops(CoilIndex k) const { return loops_[k]; }
  // The centre of coil k as built, m: the point its torque is taken about.
  const Vector3& Centre(CoilIndex k) const { return centres_[k]; }
  long double Current() const { return current_; }
  const FieldModel& Model() const { return model_; }

 private:
  PerCoil<std::vector<RectangleLoop>> loops_;
  PerCoil<Vector3> centres_;
  long double current_;
  FieldModel model_;
  long double errorEstimate_ = 0;
};

}  // namespace tessavar::analysis
