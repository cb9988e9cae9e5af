// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "analysis/study/studied_coils.h"
#include "analysis/system/system.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {

// The coils of a system, in its order, placed at `base` (empty: as described) before any error,
// in `model`: the field is SystemSource's, in the system's magnetic constant. A coil's a2 (b2)
// error makes its winding that much longer (wider) outside, as SystemCoilLoops builds it.
class SystemStudyCoils final : public StudiedCoils {
 public:
  // Throws std::invalid_argument when `base` is not one per coil, and SystemModelError for the
  // whole winding of a coil without winding.
  SystemStudyCoils(const System& system, const SystemAsBuilt& base, const FieldModel& model);
  std::size_t Count() const override { return system_.coils.size(); }
  std::string Name(std::size_t coil) const override { return system_.coils[coil].name; }
  long double LengthScale() const override { return system_.LargestSide(); }
  std::unique_ptr<GradientSource> Built(const StudyErrors& errors) const override;
  std::optional<std::string> LeavingNoCoil(std::size_t coil,
                                           const ToleranceBounds& bounds) const override;

 private:
  System system_;
  SystemAsBuilt base_;
  FieldModel model_;
};

}  // namespace tessavar::analysis
