// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/field/matrix3.h"
#include "analysis/system/system.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {

// What a calibration may move away from the nominal system:
// - place: each chosen coil's shift dx, dy, dz (m) and turn rx, ry, rz (degrees), as a
//   placement moves a coil (about its own centre, first about X, then Y, then Z, then shifted);
// - shift: the shift alone;
// - turns: a factor on each chosen coil's ampere-turns (1 as described);
// - current: a factor on each circuit's current, the current that flows against the one set;
// - background: one uniform field Bx, By, Bz (T), the same in every set;
// - gradient: a background gradient about the origin, curl- and divergence-free, so symmetric
//   and traceless: Gxx, Gxy, Gxz, Gyy, Gyz (T/m), with Gzz = -Gxx - Gyy.
struct FreeKinds {
  bool place = false;
  bool shift = false;
  bool turns = false;
  bool current = false;
  bool background = false;
  bool gradient = false;
  friend bool operator==(const FreeKinds&, const FreeKinds&) = default;
};

// A list of kinds that names none or an unknown one, or coils the system does not have.
class FreeParameterError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// "place,background": the kinds of a comma list. Throws FreeParameterError quoting the text and
// listing the kinds.
FreeKinds ParseFreeKinds(std::string_view text);

enum class FitParameterKind { kShift, kTurn, kTurns, kCurrent, kBackground, kGradient };

// "shift", "turn", "turns", "current", "background", "gradient": how the reports name a kind.
std::string_view FitParameterKindName(FitParameterKind kind);

// One free parameter of a calibration: what it moves, whose it is and its nominal value.
struct FitParameter {
  FitParameterKind kind = FitParameterKind::kShift;
  // The coil's name (shift, turn, turns), the circuit's (current), "background" or "gradient".
  std::string owner;
  // "dx" "dy" "dz" "rx" "ry" "rz" "turns" "current" "Bx" "By" "Bz" "Gxx" "Gxy" "Gxz" "Gyy" "Gyz".
  std::string component;
  std::string unit;         // "m", "deg", "1" for the factors, "T", "T/m"
  std::size_t index = 0;    // the coil's or the circuit's index in the system
  int axis = 0;             // 0, 1, 2: x, y, z of a shift or a turn; 0..4 of a gradient
  long double nominal = 0;  // 1 for the factors, else 0
  // A length of the parameter's own kind against which an uncertainty is absurd: the coil's
  // largest side for a shift, 90 degrees for a turn, 1 for a factor, `fieldScale` for the
  // background and `fieldScale` over the system's largest side for the gradient.
  long double scale = 1;
  // "Z1.dx", "Z.current", "background.Bx": how every output names it.
  std::string Label() const { return owner + "." + component; }
};

// The free parameters of a calibration of `system`: for each chosen coil (empty `coils`: every
// coil, in the system's order) its shift or placement and its turns factor, then the circuits'
// current factors, the background and its gradient, in that order. `fieldScale` (T) is the
// field the campaign measures (its largest). Throws FreeParameterError naming a coil the system
// does not have (and the names it has), or when nothing is free.
std::vector<FitParameter> FreeParameters(const System& system, const FreeKinds& kinds,
                                         const std::vector<std::string>& coils,
                                         long double fieldScale);

// The coils of a system as the parameters' values place them (one CoilAsBuilt per coil), the
// factor on each coil's ampere-turns (its turns factor times its circuit's current factor) and
// the background: what a calibration's model evaluates.
struct ParametrisedSystem {
  SystemAsBuilt built;
  std::vector<long double> ampereTurnFactor;  // per coil
  std::vector<long double> currentFactor;     // per circuit
  std::vector<long double> turnsFactor;       // per coil
  Vector3 background{};                       // T, at the origin
  Matrix3 gradient{};                         // T/m, symmetric and traceless
};
ParametrisedSystem Parametrise(const System& system, const std::vector<FitParameter>& parameters,
                               const std::vector<long double>& values);

// The system as the values make it: every coil at its fitted place (its centre shifted, its
// pose turned by the fitted angles, a pose by axis becoming one by rotation only when turned),
// its turns multiplied by its turns factor and its circuit's current factor, so that the
// circuits' currents stay the currents set on their supplies. The background is not part of it.
System SystemAsFitted(const System& system, const std::vector<FitParameter>& parameters,
                      const std::vector<long double>& values);

}  // namespace tessavar::analysis
