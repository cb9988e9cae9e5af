// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/calibration/fit_parameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "analysis/field/placement.h"

namespace tessavar::analysis {

namespace {

// Turns a user's choice of free kinds and coils into an ordered parameter list, and turns a vector
// of values for that list back into coil placements, factors and a background. ParseFreeKinds
// reads the kinds and FreeParameters expands them per coil, circuit or component. Parametrise and
// SystemAsFitted then take values in exactly that order. Bad input is reported as a
// FreeParameterError while the list is made; the later steps check nothing and rely on matching
// lengths and indices.
constexpr std::string_view kKindList = "place, shift, turns, current, background, gradient";

// In these name tables the position is the parameter's `axis`, which Parametrise uses to pick the
// quantity to set, so names and order must change together.
constexpr std::array<const char*, 3> kShiftNames = {"dx", "dy", "dz"};
constexpr std::array<const char*, 3> kTurnNames = {"rx", "ry", "rz"};
constexpr std::array<const char*, 3> kBackgroundNames = {"Bx", "By", "Bz"};
constexpr std::array<const char*, 5> kGradientNames = {"Gxx", "Gxy", "Gxz", "Gyy", "Gyz"};

// The turn of a coil by its pose and then by fitted angles, as rx, ry, rz about the fixed axes
// (R = Rz Ry Rx), degrees. At ry = +-90 degrees only rx - rz (or rx + rz) is defined; rz is then 0.
Vector3 AnglesOf(const Matrix3& r) {
  constexpr long double kDegrees = 180 / std::numbers::pi_v<long double>;
  // This entry is -sin(ry). Rounding in the product can push it just past 1, where asin would
  // return NaN.
  const long double sy = std::clamp(-r[2][0], -1.0L, 1.0L);
  // Taken as a length, the cosine is never negative, so ry comes out within +-90 degrees. A turn
  // of ry = 100 returns as ry = 80 with half turns of rx and rz: other angles, same rotation.
  const long double cy = std::hypot(r[2][1], r[2][2]);
  // Here the entries the general formulas use for rx and rz all vanish. With rz set to 0 the
  // middle row is (0, cos rx, -sin rx), which gives rx.
  if (cy < 1E-15L)
    return {std::atan2(-r[1][2], r[1][1]) * kDegrees, std::asin(sy) * kDegrees, 0};
  // For ry, atan2 of sine and cosine stays accurate near 90 degrees, where asin alone loses
  // digits.
  return {std::atan2(r[2][1], r[2][2]) * kDegrees, std::atan2(sy, cy) * kDegrees,
          std::atan2(r[1][0], r[0][0]) * kDegrees};
}

std::string NamesOfCoils(const System& system) {
  std::string names;
  // Keeps an error message short for large systems: 21 coils print as 20 names and an ellipsis.
  constexpr std::size_t kListed = 20;
  for (std::size_t k = 0; k < system.coils.size() && k < kListed; ++k)
    names += (k ? ", " : "") + system.coils[k].name;
  if (system.coils.size() > kListed)
    names += ", ...";
  return names;
}

std::vector<bool> ChosenCoils(const System& system, const std::vector<std::string>& coils) {
  // An empty list chooses every coil. Otherwise all flags start false, so one already set in the
  // loop means a repeated name.
  std::vector<bool> chosen(system.coils.size(), coils.empty());
  for (const std::string& name : coils) {
    const std::optional<std::size_t> k = system.CoilIndex(name);
    if (!k)
      throw FreeParameterError("there is no coil '" + name +
                               "' in the system (its coils: " + NamesOfCoils(system) + ")");
    if (chosen[*k])
      throw FreeParameterError("the coil '" + name + "' is named twice");
    chosen[*k] = true;
  }
  return chosen;
}

}  // namespace

std::string_view FitParameterKindName(FitParameterKind kind) {
  switch (kind) {
    case FitParameterKind::kShift:
      return "shift";
    case FitParameterKind::kTurn:
      return "turn";
    case FitParameterKind::kTurns:
      return "turns";
    case FitParameterKind::kCurrent:
      return "current";
    case FitParameterKind::kBackground:
      return "background";
    case FitParameterKind::kGradient:
      return "gradient";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

FreeKinds ParseFreeKinds(std::string_view text) {
  FreeKinds kinds;
  if (text.empty())
    throw FreeParameterError("no free parameters are named: give a comma list of " +
                             std::string(kKindList));
  std::size_t start = 0;
  // The comparison includes the end of the text so that a trailing comma yields one last empty
  // kind, which is then rejected. For "place,background" start goes 0, 6, 17 and the loop ends,
  // the text having 16 characters.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view kind = text.substr(start, comma - start);
    // The match is exact and blanks are not trimmed, so "place, shift" fails on " shift". Naming a
    // kind twice only sets its flag again.
    bool* flag = kind == "place"        ? &kinds.place
                 : kind == "shift"      ? &kinds.shift
                 : kind == "turns"      ? &kinds.turns
                 : kind == "current"    ? &kinds.current
                 : kind == "background" ? &kinds.background
                 : kind == "gradient"   ? &kinds.gradient
                                        : nullptr;
    if (!flag)
      throw FreeParameterError(
          "'" + std::string(kind) + "' in '" + std::string(text) +
          "' is no kind of free parameter (the kinds: " + std::string(kKindList) + ")");
    *flag = true;
    start = comma + 1;
  }
  return kinds;
}

std::vector<FitParameter> FreeParameters(const System& system, const FreeKinds& kinds,
                                         const std::vector<std::string>& coils,
                                         long double fieldScale) {
  const std::vector<bool> chosen = ChosenCoils(system, coils);
  const bool coilKinds = kinds.place || kinds.shift || kinds.turns;
  // Naming coils would have no effect on circuits or the background, so it is refused rather than
  // ignored.
  if (!coils.empty() && !coilKinds)
    throw FreeParameterError(
        "coils are named, but none of their kinds (place, shift, turns) is free");
  std::vector<FitParameter> parameters;
  for (std::size_t k = 0; k < system.coils.size(); ++k) {
    if (!chosen[k])
      continue;
    const SystemCoil& coil = system.coils[k];
    const long double side = std::max(std::fabs(coil.a), std::fabs(coil.b));
    // A placement includes the shift, so asking for both still adds dx, dy and dz once.
    if (kinds.place || kinds.shift)
      for (int axis = 0; axis < 3; ++axis)
        parameters.push_back(
            {FitParameterKind::kShift, coil.name, kShiftNames[axis], "m", k, axis, 0, side});
    if (kinds.place)
      for (int axis = 0; axis < 3; ++axis)
        parameters.push_back(
            {FitParameterKind::kTurn, coil.name, kTurnNames[axis], "deg", k, axis, 0, 90});
    if (kinds.turns)
      parameters.push_back({FitParameterKind::kTurns, coil.name, "turns", "1", k, 0, 1, 1});
  }
  // Every circuit gets a factor, whichever coils were chosen.
  if (kinds.current)
    for (std::size_t c = 0; c < system.circuits.size(); ++c)
      parameters.push_back(
          {FitParameterKind::kCurrent, system.circuits[c].name, "current", "1", c, 0, 1, 1});
  // A scale of 0 would wipe out the parameter's column in the covariance analysis and make it look
  // undetermined, hence 1 T when no positive field is given.
  const long double field = fieldScale > 0 ? fieldScale : 1;
  if (kinds.background)
    for (int axis = 0; axis < 3; ++axis)
      parameters.push_back({FitParameterKind::kBackground, "background", kBackgroundNames[axis],
                            "T", 0, axis, 0, field});
  if (kinds.gradient) {
    // The gradient that makes up the whole field scale over the largest side: 0.002 T and 2 m give
    // 0.001 T/m. Without a positive side, 1 m keeps the division valid.
    const long double length = system.LargestSide() > 0 ? system.LargestSide() : 1;
    for (int component = 0; component < 5; ++component)
      parameters.push_back({FitParameterKind::kGradient, "gradient", kGradientNames[component],
                            "T/m", 0, component, 0, field / length});
  }
  // Happens when only coil kinds are free and the system has no coils, and also when no kind is
  // set at all.
  if (parameters.empty())
    throw FreeParameterError("nothing is free: the system has no coils to move");
  return parameters;
}

ParametrisedSystem Parametrise(const System& system, const std::vector<FitParameter>& parameters,
                               const std::vector<long double>& values) {
  // Whatever is not among the parameters keeps its neutral value: factors of 1 and no background.
  // `values` needs an entry for each parameter, in the same order.
  ParametrisedSystem p;
  p.built.assign(system.coils.size(), CoilAsBuilt{});
  p.turnsFactor.assign(system.coils.size(), 1);
  p.currentFactor.assign(system.circuits.size(), 1);
  std::array<long double, 5> g{};
  for (std::size_t j = 0; j < parameters.size(); ++j) {
    const FitParameter& q = parameters[j];
    const long double v = values[j];
    switch (q.kind) {
      case FitParameterKind::kShift: {
        // Values are absolute, not increments: each one replaces the component, so a vector of
        // nominal values gives back the nominal system.
        Placement& place = p.built[q.index].place;
        (q.axis == 0 ? place.dx : q.axis == 1 ? place.dy : place.dz) = v;
        break;
      }
      case FitParameterKind::kTurn: {
        Placement& place = p.built[q.index].place;
        (q.axis == 0 ? place.rx : q.axis == 1 ? place.ry : place.rz) = v;
        break;
      }
      case FitParameterKind::kTurns:
        p.turnsFactor[q.index] = v;
        break;
      case FitParameterKind::kCurrent:
        p.currentFactor[q.index] = v;
        break;
      case FitParameterKind::kBackground:
        (q.axis == 0 ? p.background.x : q.axis == 1 ? p.background.y : p.background.z) = v;
        break;
      case FitParameterKind::kGradient:
        g[static_cast<std::size_t>(q.axis)] = v;
        break;
    }
  }
  // Gxx, Gxy, Gxz, Gyy, Gyz of a symmetric gradient without trace.
  p.gradient = {{{g[0], g[1], g[2]}, {g[1], g[3], g[4]}, {g[2], g[4], -g[0] - g[3]}}};
  p.ampereTurnFactor.resize(system.coils.size());
  // A separate pass, because a coil's turns factor and its circuit's current factor may come at
  // any place in the list. Factors of 1.02 and 0.99 combine to 1.0098.
  for (std::size_t k = 0; k < system.coils.size(); ++k) {
    const std::optional<std::size_t> c = system.CircuitIndex(system.coils[k].circuit);
    p.ampereTurnFactor[k] = p.turnsFactor[k] * (c ? p.currentFactor[*c] : 1);
  }
  return p;
}

System SystemAsFitted(const System& system, const std::vector<FitParameter>& parameters,
                      const std::vector<long double>& values) {
  const ParametrisedSystem p = Parametrise(system, parameters, values);
  // Works on a copy, so the nominal system stays available to the caller.
  System fitted = system;
  for (std::size_t k = 0; k < fitted.coils.size(); ++k) {
    SystemCoil& coil = fitted.coils[k];
    const Placement& place = p.built[k].place;
    // The shift is along the system's axes and is added as it is, not turned with the coil.
    coil.centre = {coil.centre[0] + place.dx, coil.centre[1] + place.dy, coil.centre[2] + place.dz};
    // An unturned coil keeps its pose exactly as described, without a detour through a matrix and
    // its rounding.
    if (place.rx != 0 || place.ry != 0 || place.rz != 0) {
      // The fitted turn stands on the left, so it acts after the coil's own pose and about the
      // system's axes. Swapping the factors would turn the coil about its own axes instead.
      const Vector3 angles = AnglesOf(Product(RotationOf(place), RotationOf(coil.pose)));
      coil.pose = CoilPose{.axis = 'z', .byAxis = false, .rotation = angles};
    }
    coil.turns *= p.ampereTurnFactor[k];
  }
  return fitted;
}

}  // namespace tessavar::analysis
