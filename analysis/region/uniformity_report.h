// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string>
#include <vector>

#include "analysis/field/field_source.h"
#include "analysis/field/placed_source.h"
#include "analysis/region/uniformity.h"
#include "analysis/system/system_source.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// Everything uniformity reports: the region at each tolerance, the gradient at the centre and
// the model with its error estimate.
struct UniformityReport {
  std::vector<UniformRegion> regions;  // one per tolerance, in the order asked
  Matrix3 gradient{};                  // dB_i / dx_j at the centre, T/m
  std::string model;
  long double modelError = 0;  // the model's relative error estimate
};

// The regions of the computed design `s` in `field` (its deviation source, a field at the
// centre checked), the gradient at the centre of the coils as `built`.
UniformityReport ReportUniformity(const CoilSystem& s, const FieldSource& field,
                                  const PlacedSource& built,
                                  std::span<const long double> tolerances);

// The same for a system: `field` its deviation source (as StoppableSource wraps it), `built` its
// source as built, for the gradient; the length scale is the system's largest side, which for a
// design's system is the design's largest mean side.
UniformityReport ReportSystemUniformity(const FieldSource& field, const SystemSource& built,
                                        std::span<const long double> tolerances);

}  // namespace tessavar::analysis
