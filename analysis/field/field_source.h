// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "calc/coil_system.h"
#include "calc/field.h"

namespace tessavar::analysis {

// A model of the induction of a computed design (one that passed validation and ComputeWinding):
// B in T at a point (x, y, z) in m relative to the system centre, for the design's current s.I.
// At() is const and reentrant, so many threads may evaluate one source at once.
class FieldSource {
 public:
  virtual ~FieldSource() = default;
  virtual Vector3 At(long double x, long double y, long double z) const = 0;
  // What the output names as the model: "thin-turn", "winding=8x8", ...
  virtual std::string ModelName() const = 0;
  // An estimate of the relative error of At() against the model's exact value; 0 for a closed
  // form.
  virtual long double RelativeErrorEstimate() const { return 0; }
};

// The window's model: each coil replaced by its mean turn (calc/field.h), in closed form, by the
// fast evaluation: a few ulps from the window's written order, at a fraction of its divisions.
class ThinTurnSource final : public FieldSource {
 public:
  explicit ThinTurnSource(const CoilSystem& s) : s_(s) {}
  Vector3 At(long double x, long double y, long double z) const override {
    return FastSystemInduction(s_, x, y, z, s_.I);
  }
  std::string ModelName() const override { return "thin-turn"; }

 private:
  CoilSystem s_;  // a copy: the source outlives nothing it was built from
};

}  // namespace tessavar::analysis
