// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/field/placement.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

namespace {

// Holds the magnetic constants, the rotation of a coil's pose and the lookups that tie coils to
// circuits. Coils refer to their circuit by name, so a current is found by a linear search in
// which the first match wins and a miss gives nothing instead of throwing. Comparisons between the
// two constants go through mu0 / 4 pi, since each has its own value of pi.
constexpr long double kCodata2018Mu0 = 1.25663706212E-6L;

long double Mu0Over4Pi(MagneticConstant constant) {
  // Each constant keeps the pi that belongs to it; dividing both by the same one would alter their
  // ratio.
  if (constant == MagneticConstant::kCodata2018)
    return kCodata2018Mu0 / (4 * std::numbers::pi_v<long double>);
  return kMu0 / kFourPi;
}

}  // namespace

std::string_view MagneticConstantName(MagneticConstant constant) {
  return constant == MagneticConstant::kCodata2018 ? "codata2018" : "window";
}

std::optional<MagneticConstant> MagneticConstantNamed(std::string_view name) {
  if (name == "window")
    return MagneticConstant::kWindow;
  if (name == "codata2018")
    return MagneticConstant::kCodata2018;
  return std::nullopt;
}

long double Mu0Of(MagneticConstant constant) {
  return constant == MagneticConstant::kCodata2018 ? kCodata2018Mu0 : kMu0;
}

long double Mu0ScaleOf(MagneticConstant constant) {
  return Mu0Over4Pi(constant) / Mu0Over4Pi(MagneticConstant::kWindow);
}

Matrix3 RotationOf(const CoilPose& pose) {
  if (!pose.byAxis)
    return RotationOf(
        Placement{.rx = pose.rotation[0], .ry = pose.rotation[1], .rz = pose.rotation[2]});
  // The columns are the images of the coil's own X, Y, Z.
  switch (pose.axis) {
    // The first column reads (0, 1, 0), so own X goes to Y, and the third reads (1, 0, 0), so the
    // normal lies along X.
    case 'x':  // X, Y, Z -> Y, Z, X
      return {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
    case 'y':  // X, Y, Z -> Z, X, Y
      return {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};
    default:
      return kIdentity;
  }
}

std::optional<std::size_t> System::CircuitIndex(std::string_view name) const {
  for (std::size_t c = 0; c < circuits.size(); ++c)
    if (circuits[c].name == name)
      return c;
  return std::nullopt;
}

std::optional<std::size_t> System::CoilIndex(std::string_view name) const {
  for (std::size_t k = 0; k < coils.size(); ++k)
    if (coils[k].name == name)
      return k;
  return std::nullopt;
}

long double System::CurrentOf(std::size_t coil) const {
  const std::optional<std::size_t> c = CircuitIndex(coils[coil].circuit);
  // A coil whose circuit name matches none counts as carrying no current. The index itself must be
  // below the number of coils.
  return c ? circuits[*c].current : 0;
}

long double System::LargestSide() const {
  // Stays 0 for a system without coils. Only the mean turns count, not the thickness or height of
  // a winding.
  long double largest = 0;
  for (const SystemCoil& c : coils)
    largest = std::max({largest, c.a, c.b});
  return largest;
}

}  // namespace tessavar::analysis
