// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "analysis/field/rectangle_loop.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// Inductances at low frequency (the current fills its conductor evenly), in H, with the
// system's magnetic constant kMu0 = 1.25663704E-6 H/m (mu0 / 4 pi = kMu0 / kFourPi = 1E-7).
// Lengths in m.

// The mutual inductance of two one-turn loops (their `turns` play no part) (parallel planes,
// parallel sides): Neumann's integral in closed form, summed over the pairs of parallel sides with
// the sign of their directions (a side and a perpendicular one contribute nothing). Two 1 m squares
// 0.5 m apart: 322.2788 nH. Collinear sides that overlap make it infinite.
long double MutualInductance(const RectangleLoop& p, const RectangleLoop& q);

// The geometric mean distance of an area from itself: for a rectangle of sides w x h, Maxwell's
// closed form (0.44705 w for a square); for a disc of radius r, r e^(-1/4).
long double GmdOfRectangle(long double w, long double h);
long double GmdOfRoundWire(long double radius);

// The self-inductance of one rectangular turn a x b whose conductor section has the geometric
// mean distance `gmd` from itself (gmd << a, b): each side as a straight conductor whose partial
// self-inductance is that of two parallel filaments `gmd` apart, less the mutual inductances of
// the opposite sides taken between their centre lines.
long double SelfInductanceOfTurn(long double a, long double b, long double gmd);

// The coupling of the three coils, rows and columns LOW, CENTER, HIGH.
struct InductanceMatrix {
  std::array<std::array<long double, 3>, 3> henry{};
  long double& at(CoilIndex row, CoilIndex column) { return henry[row + 1][column + 1]; }
  long double at(CoilIndex row, CoilIndex column) const { return henry[row + 1][column + 1]; }
  // The series connection of the three coils wound in the same sense: every term added.
  long double Series() const;
};

// For a computed design (validated, ComputeWinding done): on the diagonal, N^2 times the
// self-inductance of the mean turn with the section (a2 - a1)/2 x H of the winding; off it,
// N_k N_l times the mutual inductance of the two mean turns.
InductanceMatrix CoilInductances(const CoilSystem& s);

// What the supply sees of the series connection at the design's R and I.
struct DriveFigures {
  long double inductance = 0;    // H
  long double timeConstant = 0;  // L / R, s
  long double energy = 0;        // L I^2 / 2, J
};
// The series inductance of m, its L/R at s.R and its energy at s.I (0 J without current).
DriveFigures DriveFiguresOf(const CoilSystem& s, const InductanceMatrix& m);

}  // namespace tessavar::analysis
