// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/field/field_source.h"
#include "analysis/field/matrix3.h"
#include "analysis/field/placement.h"
#include "analysis/field/rectangle_loop.h"
#include "analysis/system/system.h"

namespace tessavar::analysis {

// A model the system cannot be evaluated in: the whole winding of a coil that has none.
class SystemModelError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Each coil of a system as built, in the system's order; empty: every coil as described.
using SystemAsBuilt = std::vector<CoilAsBuilt>;

// The loops of one coil of a system as built (e): its mean turn, or the filaments of its winding
// on the model's grid, turned into the system frame. A placement turns the coil about its own
// centre after its pose and then shifts it; a2 (b2) is the winding come out that much longer
// (wider) outside, the mean turn growing by half of it and the thickness across those sides by
// half of it; `turns` are added to the coil's. The same grid, weights and order as a design's
// coils, so that a design's coil gives the same filaments bit for bit.
std::vector<RectangleLoop> SystemCoilLoops(const SystemCoil& coil, const CoilAsBuilt& e,
                                           const FieldModel& model);

// The field of a system: every coil's loops carrying its circuit's current, in the system's
// magnetic constant. A three-coil design's system gives the design's field (ThinTurnSource,
// WindingSource, PlacedSource) bit for bit. Throws SystemModelError for the whole winding of a
// coil without winding, and std::invalid_argument for a bad `built` (not one per coil).
class SystemSource final : public FieldSource {
 public:
  SystemSource(const System& system, const FieldModel& model, const SystemAsBuilt& built = {});

  Vector3 At(long double x, long double y, long double z) const override;
  // dB_i / dx_j, T/m.
  Matrix3 GradientAt(long double x, long double y, long double z) const;
  // The field of every coil but `skip`.
  Vector3 OthersAt(std::size_t skip, const Vector3& p) const;
  // The field of circuit c's coils for 1 A in it, T/A.
  Vector3 CircuitFieldPerAmpere(std::size_t circuit, const Vector3& p) const;
  std::string ModelName() const override { return FieldModelName(model_); }
  long double RelativeErrorEstimate() const override { return errorEstimate_; }

  std::size_t CoilCount() const { return loops_.size(); }
  const std::vector<RectangleLoop>& Loops(std::size_t coil) const { return loops_[coil]; }
  // The centre of a coil as built, m: the point its torque is taken about.
  const Vector3& Centre(std::size_t coil) const { return centres_[coil]; }
  // A coil's rotation as built, its frame -> the system's.
  const Matrix3& Rotation(std::size_t coil) const { return rotations_[coil]; }
  long double CurrentOf(std::size_t coil) const { return currents_[coil]; }
  std::size_t CircuitOf(std::size_t coil) const { return circuitOf_[coil]; }
  // Mu0ScaleOf the system's constant: every loop's closed-form field is multiplied by it.
  long double Mu0Scale() const { return mu0Scale_; }
  const FieldModel& Model() const { return model_; }
  const System& Described() const { return system_; }
  const SystemAsBuilt& Built() const { return built_; }

 private:
  System system_;
  SystemAsBuilt built_;
  FieldModel model_;
  // Every loop of every coil in one run, with its current and how its frame is turned: the hot
  // path of At() reads them in order and relabels the axes of a loop along X or Y without
  // arithmetic (a product with a permutation matrix is exact, so the result is the same).
  struct FlatLoop {
    long double a = 0, b = 0, turns = 0, current = 0;
    Vector3 centre{};
    enum Frame : unsigned char { kUpright, kAlongX, kAlongY, kTurned } frame = kUpright;
    std::size_t turned = 0;  // for kTurned, the loop's place in turned_
  };

  std::vector<std::vector<RectangleLoop>> loops_;
  std::vector<FlatLoop> flat_;
  std::vector<RectangleLoop> turned_;  // by value, so that a copy of the source is whole

  std::vector<Vector3> centres_;
  std::vector<Matrix3> rotations_;
  std::vector<long double> currents_;
  std::vector<std::size_t> circuitOf_;
  long double mu0Scale_ = 1;
  long double errorEstimate_ = 0;
};

}  // namespace tessavar::analysis
