// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/field/matrix3.h"
#include "calc/vector3.h"

namespace tessavar::analysis {

// The magnetic constant a system's figures are computed with: the window's (kMu0 and its
// decimal 4 pi, so mu0 / 4 pi = 1E-7) or CODATA 2018's 1.25663706212E-6 H/m over the true 4 pi,
// as the other field tools of this field use.
enum class MagneticConstant { kWindow, kCodata2018 };

// "window", "codata2018": the names of the system file and of every output.
std::string_view MagneticConstantName(MagneticConstant constant);
// The constant named so, or nothing.
std::optional<MagneticConstant> MagneticConstantNamed(std::string_view name);
// mu0 itself, H/m.
long double Mu0Of(MagneticConstant constant);
// mu0 / 4 pi of the constant against the window's: exactly 1 for the window's, so that a
// system in the window's constants gives the closed forms' figures bit for bit.
long double Mu0ScaleOf(MagneticConstant constant);

// The winding of a coil: the rectangular ring of `thickness` across every side around the mean
// turn, over `height` along the coil's axis, of round wire of diameter `wire`, all in m; the
// wire's resistivity (ohm m) and density (kg/m^3).
struct CoilWinding {
  long double thickness = 0;
  long double height = 0;
  long double wire = 0;
  long double resistivity = 0;
  long double density = 0;
  friend bool operator==(const CoilWinding&, const CoilWinding&) = default;
};

// How a coil is turned from its own frame (its turns in its own XY plane, its normal its own
// +Z) into the system's: by the axis its normal lies along, the cyclic right-handed relabelling
// of the axes ('z' keeps them; 'x' maps own X, Y, Z to Y, Z, X; 'y' maps them to Z, X, Y), or by
// rotation angles in degrees about the system's fixed axes, first X, then Y, then Z (the
// convention of a placement).
struct CoilPose {
  char axis = 'z';     // 'x', 'y' or 'z' when `byAxis`
  bool byAxis = true;  // else `rotation`
  Vector3 rotation{};  // rx, ry, rz, degrees
  friend bool operator==(const CoilPose&, const CoilPose&) = default;
};

// The rotation of a pose, the coil's frame -> the system's; the axes' relabellings are exact.
Matrix3 RotationOf(const CoilPose& pose);

// One rectangular coil: its mean turn a x b (a along its own X), its turns (negative for wound
// the other way, not necessarily whole) carrying the current of its circuit, its centre in the
// system frame, its pose and, optionally, its winding (without it the coil is a thin turn).
struct SystemCoil {
  std::string name;
  std::string circuit;
  long double a = 0;
  long double b = 0;
  long double turns = 0;
  Vector3 centre{};
  CoilPose pose;
  std::optional<CoilWinding> winding;
  friend bool operator==(const SystemCoil&, const SystemCoil&) = default;
};

// A supply and the coils in series on it.
struct Circuit {
  std::string name;
  long double current = 0;  // A
  friend bool operator==(const Circuit&, const Circuit&) = default;
};

// Any number of rectangular coils in any pose on any number of circuits: what a system file
// describes. The circuits keep the file's order, and so do the coils.
struct System {
  std::vector<Circuit> circuits;
  std::vector<SystemCoil> coils;
  MagneticConstant mu0 = MagneticConstant::kWindow;
  friend bool operator==(const System&, const System&) = default;

  // The index of the circuit or coil of that name, or nothing.
  std::optional<std::size_t> CircuitIndex(std::string_view name) const;
  std::optional<std::size_t> CoilIndex(std::string_view name) const;
  // The current of coil k's circuit, A.
  long double CurrentOf(std::size_t coil) const;
  // The largest side of any coil: the length scale of the system's field.
  long double LargestSide() const;
};

}  // namespace tessavar::analysis
