// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

#include "analysis/region/plane_map.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {

// The cuts by the plane at `at` of every coil of the source as built: its winding, the frame
// between the hole (a - thickness) x (b - thickness) and the outer rectangle (a + thickness +
// a2) x (b + thickness + b2) over its height, or a thin turn's mean turn (a + a2 / 2) x
// (b + b2 / 2).
std::vector<SectionPolygon> SystemSections(const SystemSource& source, Plane plane, long double at);

// The ranges that show every coil of the source as built, with a margin of a quarter of the
// largest half side around them.
PlaneExtent SystemExtent(const SystemSource& source, Plane plane);

// The deviation map of a system: `field` its deviation source (as StoppableSource wraps it),
// `system` its coils as built, cut by the plane; the map names the system's magnetic constant.
DeviationMap SampleSystemDeviationMap(const FieldSource& field, const SystemSource& system,
                                      Plane plane, long double at, const PlaneExtent& extent,
                                      int resolution, std::vector<long double> tolerances);

}  // namespace tessavar::analysis
