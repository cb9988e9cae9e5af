// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Campaigns measured on a known built system: the nominal system with every coil shifted, turned
// and wound off by known amounts, its circuits' currents off by known factors, a uniform
// background and a curl- and divergence-free gradient, all evaluated by Biot-Savart over the
// straight sides (tests/system/biot_savart.h), never by the engine under test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/calibration/fit_parameters.h"
#include "analysis/calibration/measurement.h"
#include "analysis/calibration/system_fit.h"
#include "analysis/system/system.h"
#include "tests/system/biot_savart.h"

namespace tessavar::testing {

using analysis::CalibrationProblem;
using analysis::FitParameter;
using analysis::FitParameterKind;
using analysis::FitReport;
using analysis::FittedParameter;
using analysis::FreeKinds;
using analysis::MeasurementSet;
using analysis::SystemCoil;

// How one coil was built against its description.
struct CoilTruth {
  Vector3 shift{};  // m
  Vector3 turn{};   // degrees about the fixed axes, first X, about the coil's own centre
  long double turns = 1;
};

// A built system: its description and how it came out.
struct BuiltSystem {
  System nominal;
  std::vector<CoilTruth> coils;           // per coil; missing: as described
  std::vector<long double> currents;      // factor per circuit; missing: 1
  Vector3 background{};                   // T
  std::array<long double, 5> gradient{};  // Gxx, Gxy, Gxz, Gyy, Gyz, T/m

  CoilTruth CoilOf(std::size_t k) const { return k < coils.size() ? coils[k] : CoilTruth{}; }
  long double CurrentFactor(std::size_t c) const { return c < currents.size() ? currents[c] : 1; }

  // The coils' field with their circuits at `setCurrents` (A), the background left out.
  Vector3 CoilsField(const std::vector<long double>& setCurrents, const Vector3& p) const {
    const long double k = Mu0Over4Pi(nominal.mu0);
    Vector3 sum{};
    for (std::size_t c = 0; c < nominal.coils.size(); ++c) {
      const SystemCoil& coil = nominal.coils[c];
      const CoilTruth t = CoilOf(c);
      const std::size_t circuit = nominal.CircuitIndex(coil.circuit).value();
      const Matrix3 rotation = MatrixProduct(AxesRotation(t.turn), PoseRotation(coil.pose));
      const long double ampereTurns =
          coil.turns * t.turns * CurrentFactor(circuit) * setCurrents[circuit];
      sum = sum +
            RectangleBiotSavart(coil.a, coil.b, coil.centre + t.shift, rotation, ampereTurns, k, p);
    }
    return sum;
  }

  // The background about the origin: B0 + G p with G symmetric and Gzz = -Gxx - Gyy.
  Vector3 BackgroundAt(const Vector3& p) const {
    const auto& g = gradient;
    const Matrix3 G = {{{g[0], g[1], g[2]}, {g[1], g[3], g[4]}, {g[2], g[4], -g[0] - g[3]}}};
    return background + MatrixTimes(G, p);
  }

  Vector3 FieldAt(const std::vector<long double>& setCurrents, const Vector3& p) const {
    return CoilsField(setCurrents, p) + BackgroundAt(p);
  }

  // The true value of a parameter, found by its owner's name and its component.
  long double ValueOf(const FitParameter& p) const {
    static const std::string kAxes[] = {"x", "y", "z"};
    static const std::string kGradient[] = {"Gxx", "Gxy", "Gxz", "Gyy", "Gyz"};
    if (p.owner == "background") {
      for (int i = 0; i < 3; ++i)
        if (p.component == "B" + kAxes[i])
          return background[i];
    } else if (p.owner == "gradient") {
      for (int i = 0; i < 5; ++i)
        if (p.component == kGradient[i])
          return gradient[i];
    } else if (p.component == "current") {
      return CurrentFactor(nominal.CircuitIndex(p.owner).value());
    } else {
      const CoilTruth t = CoilOf(nominal.CoilIndex(p.owner).value());
      if (p.component == "turns")
        return t.turns;
      for (int i = 0; i < 3; ++i) {
        if (p.component == "d" + kAxes[i])
          return t.shift[i];
        if (p.component == "r" + kAxes[i])
          return t.turn[i];
      }
    }
    throw std::logic_error("no parameter " + p.Label());
  }
};

// n[0] x n[1] x n[2] points evenly over the box centre +- half (n = 1: the centre).
inline std::vector<Vector3> Grid(const std::array<int, 3>& n, const Vector3& half,
                                 const Vector3& centre = {}) {
  std::vector<Vector3> points;
  auto at = [&](int axis, int i) {
    return n[axis] == 1 ? centre[axis]
                        : centre[axis] + half[axis] * (-1 + 2.0L * i / (n[axis] - 1));
  };
  for (int i = 0; i < n[0]; ++i)
    for (int j = 0; j < n[1]; ++j)
      for (int k = 0; k < n[2]; ++k)
        points.push_back({at(0, i), at(1, j), at(2, k)});
  return points;
}

// One set per entry of `currents` over the same points, the built system's field plus Gaussian
// noise of standard deviation `noise` (none without `random`), stated with sigma `stated`.
inline std::vector<MeasurementSet> Measure(const BuiltSystem& built,
                                           const std::vector<std::vector<long double>>& currents,
                                           const std::vector<Vector3>& points, long double noise,
                                           long double stated, std::mt19937_64* random) {
  std::normal_distribution<long double> gauss(0, 1);
  std::vector<MeasurementSet> sets;
  for (const auto& i : currents) {
    MeasurementSet set{.currents = i, .points = points};
    for (const Vector3& p : points) {
      Vector3 b = built.FieldAt(i, p);
      if (random)
        for (int c = 0; c < 3; ++c)
          b[c] += noise * gauss(*random);
      set.field.push_back(b);
      set.sigma.push_back(stated);
    }
    sets.push_back(set);
  }
  return sets;
}

// The largest field measured.
inline long double FieldScale(const std::vector<MeasurementSet>& sets) {
  long double largest = 0;
  for (const MeasurementSet& s : sets)
    for (const Vector3& b : s.field)
      largest = std::max(largest, Norm(b));
  return largest;
}

// The length against which a parameter's error is judged: 1 mm for a shift, 1 degree for a
// turn, 1 for a factor, the field measured for the background and that over the system's
// largest side for its gradient.
inline long double JudgedScale(const FitParameter& p, long double fieldScale, long double side) {
  switch (p.kind) {
    case FitParameterKind::kShift:
      return 1E-3L;
    case FitParameterKind::kTurn:
      return 1;
    case FitParameterKind::kTurns:
    case FitParameterKind::kCurrent:
      return 1;
    case FitParameterKind::kBackground:
      return fieldScale;
    case FitParameterKind::kGradient:
      return fieldScale / side;
  }
  return 1;
}

// The fitted parameter of that label; fails the test when there is none.
inline const FittedParameter* Find(const std::vector<FittedParameter>& parameters,
                                   const std::string& label) {
  for (const FittedParameter& p : parameters)
    if (p.parameter.Label() == label)
      return &p;
  ADD_FAILURE() << "no parameter " << label;
  return nullptr;
}

// The fitted system with its circuits at a set's currents.
inline System AtCurrents(System system, const std::vector<long double>& currents) {
  for (std::size_t c = 0; c < system.circuits.size(); ++c)
    system.circuits[c].current = currents[c];
  return system;
}

}  // namespace tessavar::testing
