// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <vector>

#include "calc/vector3.h"

namespace tessavar::analysis {

// One pass of the probe over its points with the circuits at fixed currents: the points in the
// system's frame, the three components of the field measured at each, and the standard
// uncertainty of each component (the same for the three components of a point).
struct MeasurementSet {
  std::vector<long double> currents;  // A, one per circuit in the system's order
  std::vector<Vector3> points;        // m
  std::vector<Vector3> field;         // T; empty when a campaign is only planned
  std::vector<long double> sigma;     // T, one per point
};

// A campaign that cannot be fitted or planned as given: sets whose currents do not match the
// system's circuits, a point, field or sigma that is not finite, a sigma that is not positive,
// fewer measured values than free parameters, or more than can be held. what() names the set
// (counted from 1) and the point (counted from 1).
class CampaignError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace tessavar::analysis
