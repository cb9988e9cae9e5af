// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "analysis/field/field_model.h"
#include "analysis/field/field_source.h"
#include "analysis/field/placement.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// The one source of a computed design in the model, its coils as built: with every coil as
// designed (the default) the nominal source (ThinTurnSource, WindingSource), else PlacedSource,
// which for coils as designed gives the nominal field bit for bit.
std::unique_ptr<FieldSource> MakeFieldSource(const FieldModel& model, const CoilSystem& s,
                                             const CoilsAsBuilt& built = {});

// The model as a factory of nominal sources, for the searches that evaluate many designs.
SourceFactory SourceFactoryOf(const FieldModel& model);

}  // namespace tessavar::analysis
