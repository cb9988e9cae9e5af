// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/system_study_coils.h"

#include <stdexcept>

namespace tessavar::analysis {

namespace {

// Presents the coils of a whole system to a tolerance study as StudiedCoils. The constructor takes
// copies of the system, the placements and the model and rejects unusable ones at once. Built
// merges each coil's base placement with its error and wraps a SystemSource of the result as a
// GradientSource that the caller owns. LeavingNoCoil works on bounds instead of single errors and
// builds no field.
class SystemGradientSource final : public GradientSource {
 public:
  SystemGradientSource(const System& system, const FieldModel& model, const SystemAsBuilt& built)
      : source_(system, model, built) {}
  Vector3 At(long double x, long double y, long double z) const override {
    return source_.At(x, y, z);
  }
  Matrix3 GradientAt(long double x, long double y, long double z) const override {
    return source_.GradientAt(x, y, z);
  }
  std::string ModelName() const override { return source_.ModelName(); }
  long double RelativeErrorEstimate() const override { return source_.RelativeErrorEstimate(); }

 private:
  SystemSource source_;
};

}  // namespace

SystemStudyCoils::SystemStudyCoils(const System& system, const SystemAsBuilt& base,
                                   const FieldModel& model)
    : system_(system), base_(base), model_(model) {
  if (!base_.empty() && base_.size() != system_.coils.size())
    throw std::invalid_argument("the placements of a system's study must be one per coil");
  // The model's refusal (a whole winding without winding) comes now, not from the first sample.
  SystemSource(system_, model_, base_);
}

// No errors at all means the base placement alone. Otherwise `errors` must hold one entry per coil
// in the system's order, since it is indexed by coil without a check.
std::unique_ptr<GradientSource> SystemStudyCoils::Built(const StudyErrors& errors) const {
  if (errors.empty())
    return std::make_unique<SystemGradientSource>(system_, model_, base_);
  SystemAsBuilt built(system_.coils.size());
  for (std::size_t k = 0; k < built.size(); ++k)
    built[k] = Combined(base_.empty() ? CoilAsBuilt{} : base_[k], errors[k]);
  return std::make_unique<SystemGradientSource>(system_, model_, built);
}

std::optional<std::string> SystemStudyCoils::LeavingNoCoil(std::size_t k,
                                                           const ToleranceBounds& bounds) const {
  const SystemCoil& coil = system_.coils[k];
  // A thin turn has no hole: a2 = -2 a takes its whole length away.
  if (!coil.winding)
    return BoundsLeavingNoWinding(coil.name, bounds, 2 * coil.a, 2 * coil.b, true, coil.turns);
  // Twice the thickness limits both directions: 0.01 m of winding gives a span of 0.02 m, where a
  // thin turn passes its whole length and width.
  const long double span = 2 * coil.winding->thickness;
  return BoundsLeavingNoWinding(coil.name, bounds, span, span, false, coil.turns);
}

}  // namespace tessavar::analysis
