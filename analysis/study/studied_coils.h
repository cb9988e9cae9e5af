// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/field/field_source.h"
#include "analysis/field/matrix3.h"
#include "analysis/field/placement.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// The manufacturing errors a tolerance study draws, each coil on its own.
enum ToleranceQuantity : int { kDx, kDy, kDz, kRx, kRy, kRz, kA2, kB2, kTurns, kQuantityCount };

// The bound of each quantity's independent uniform error in [-bound, bound]; 0 draws nothing.
using ToleranceBounds = std::array<long double, kQuantityCount>;

// The errors of every coil of a study, in the study's order of its coils.
using StudyErrors = std::vector<CoilAsBuilt>;

// A field that also gives its gradient, dB_i / dx_j (T/m).
class GradientSource : public FieldSource {
 public:
  virtual Matrix3 GradientAt(long double x, long double y, long double z) const = 0;
};

// The coils a tolerance study builds with errors: the three coils of a design or the coils of a
// system. The study draws, evaluates and reports the same way over either; only the field of the
// built coils and the limits of their errors differ.
class StudiedCoils {
 public:
  virtual ~StudiedCoils() = default;
  virtual std::size_t Count() const = 0;
  // The coil's name in reports and messages.
  virtual std::string Name(std::size_t coil) const = 0;
  // The length scale of the uniform region's search, m.
  virtual long double LengthScale() const = 0;
  // The field of the coils built with `errors` (one per coil) on top of where they sit; with no
  // errors at all, of the coils where they sit.
  virtual std::unique_ptr<GradientSource> Built(const StudyErrors& errors) const = 0;
  // Why a coil's bound leaves it unbuilt (no winding across two sides, no turn, no turns), or
  // nothing: the study draws errors down to -bound.
  virtual std::optional<std::string> LeavingNoCoil(std::size_t coil,
                                                   const ToleranceBounds& bounds) const = 0;
};

// The three coils of a computed design, LOW, CENTER, HIGH, placed at `base` before any error,
// in `model`: the field is PlacedSource's.
class DesignCoils final : public StudiedCoils {
 public:
  DesignCoils(const CoilSystem& s, const CoilsAsBuilt& base, const FieldModel& model)
      : s_(s), base_(base), model_(model) {}
  std::size_t Count() const override { return kCoils.size(); }
  std::string Name(std::size_t coil) const override { return CoilName(kCoils[coil]); }
  long double LengthScale() const override;
  std::unique_ptr<GradientSource> Built(const StudyErrors& errors) const override;
  std::optional<std::string> LeavingNoCoil(std::size_t coil,
                                           const ToleranceBounds& bounds) const override;

 private:
  CoilSystem s_;
  CoilsAsBuilt base_;
  FieldModel model_;
};

// One coil's errors `drawn` on top of `base`: shifts, angles, outer sizes and turns added.
CoilAsBuilt Combined(const CoilAsBuilt& base, const CoilAsBuilt& drawn);

// The refusal of a coil's bounds of a2, b2 and turns, or nothing. A winding's outer length
// (width) smaller by its bound than its hole (`lengthSpan`, `widthSpan` = outer - hole) has no
// winding across those sides; a thin turn (`thin`) shorter by half its bound than nothing has no
// turn (its spans are then twice its sides); a turns bound that rounds to |turns| or more leaves
// none to carry the current.
std::optional<std::string> BoundsLeavingNoWinding(const std::string& coil,
                                                  const ToleranceBounds& bounds,
                                                  long double lengthSpan, long double widthSpan,
                                                  bool thin, long double turns);

}  // namespace tessavar::analysis
