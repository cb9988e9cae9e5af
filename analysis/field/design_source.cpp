// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/design_source.h"

#include "analysis/field/placed_source.h"
#include "analysis/field/winding_source.h"

namespace tessavar::analysis {

std::unique_ptr<FieldSource> MakeFieldSource(const FieldModel& model, const CoilSystem& s,
                                             const CoilsAsBuilt& built) {
  // The nominal sources evaluate the designed coils without the turned loops' frames.
  if (built != CoilsAsBuilt{})
    return std::make_unique<PlacedSource>(s, built, model);
  if (model.winding)
    return std::make_unique<WindingSource>(s, model.radial, model.height);
  return std::make_unique<ThinTurnSource>(s);
}

SourceFactory SourceFactoryOf(const FieldModel& model) {
  return [model](const CoilSystem& s) { return MakeFieldSource(model, s); };
}

}  // namespace tessavar::analysis
