// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "analysis/coupling/inductance.h"
#include "analysis/field/placed_source.h"

namespace tessavar::analysis {

// The mutual inductance of two one-turn placed loops, H, by Neumann's integral
// mu0/4pi sum (t_i . t_j) int int ds ds' / r over their sides: the inner integral over a side in
// closed form, ln((r1 + r2 + L) / (r1 + r2 - L)), the outer one by composite Gauss-Legendre
// rules refined until two in a row agree to 1E-13 of the largest side pair's term (the result
// is then good to about 1E-12 relative for loops apart from each other). Two 1 m squares
// 0.5 m apart: 322.2788 nH.
long double NeumannMutualInductance(const RectangleLoop& p, const RectangleLoop& q);

// The mutual inductance of two placed loops: the closed form of MutualInductance when neither is
// turned (parallel planes and sides), Neumann's integral otherwise.
long double PlacedMutualInductance(const RectangleLoop& p, const RectangleLoop& q);

// CoilInductances of the design with its coils placed: the self-inductances move with their
// coils unchanged, the mutual ones are N_k N_l times those of the placed mean turns. With every
// coil as designed it is CoilInductances bit for bit.
InductanceMatrix PlacedCoilInductances(const CoilSystem& s, const CoilsAsBuilt& built);

}  // namespace tessavar::analysis
