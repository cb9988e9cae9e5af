// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "analysis/system/system.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// The name of the one circuit of a three-coil design's system: its coils are in series.
inline constexpr const char* kDesignCircuit = "I";

// A computed design (validated, ComputeWinding done) as a system: the coils LOW, CENTER, HIGH on
// one circuit at the design's current, each its mean turn am x bm with N turns on the axis at
// zCoil, its winding the ring (a2 - a1) / 2 thick over H of the design's wire; in the window's
// constants. Its SystemSource gives the design's field bit for bit.
System SystemOfDesign(const CoilSystem& s);

}  // namespace tessavar::analysis
