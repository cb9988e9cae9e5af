// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/coil_system.h"

namespace tessavar::analysis {

// A closed interval given by the user; a missing end takes the default of the space, and equal
// ends fix the quantity at that value.
struct Range {
  std::optional<long double> low;
  std::optional<long double> high;
};

// What of the outer coils may change.
struct OuterCoilSettings {
  bool varyLow = true;
  bool varyHigh = true;
  // Each outer coil its own shift and outline; otherwise the pair stays the mirror image of itself
  // about the central coil's plane (one shift, one a2, b2 and H for both).
  bool asymmetric = false;
  bool varyWidth = true;  // b2 free; otherwise b2 follows a2, keeping the hole width b1
  bool varyHeight = false;
  Range shift;  // distance of an outer coil's plane from the central coil's plane, m
  Range a2, b2, height;
};

// A search space that admits no bounds or nothing to vary.
class SpaceError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// One searched quantity as reported: its value and the bounds in force at that point (the lower
// bound of b2 depends on a2, that of the shift on H).
struct VariableReport {
  std::string name;  // "a2HIGH", "b2LOW+HIGH", "shift", ...
  long double value = 0;
  long double lower = 0;
  long double upper = 0;
};

// The outer coils' free quantities mapped onto the unit cube [0, 1]^n so that every point of the
// cube is a design the validation rules accept: a2 >= a1 + 2 D (the wire fits the winding),
// b2 > a2 - a1 (a hole remains), H >= D, and each outer coil's plane at least (H + Hc) / 2 from
// the central coil's, so that the windings cannot meet. Each bound that depends on another
// quantity is mapped after it. The optimisers search the cube; a candidate that rounding still
// carries across a rule is refused by Design().
class OuterCoilSpace {
 public:
  // Throws SpaceError when nothing is left to vary or the bounds leave no valid design. `start`
  // must be a computed design (ValidateCoilSystem and ComputeWinding passed).
  OuterCoilSpace(const CoilSystem& start, SourceKind kind, const OuterCoilSettings& settings);

  int Dimension() const { return dimension_; }
  // The start's point in the cube (clamped to it when the start lies outside the bounds).
  std::vector<double> StartPoint() const;
  // The point of another design of the same coils in the cube, clamped to it (a pair's quantities
  // are the means of its two coils').
  std::vector<double> PointOf(const CoilSystem& design) const;
  // The computed design at u, or nothing when the rules refuse it or its winding faults.
  std::optional<CoilSystem> Design(std::span<const double> u) const;
  // The searched quantities at u with the bounds in force there.
  std::vector<VariableReport> Describe(std::span<const double> u) const;
  // The largest mean side of the start's coils: the length scale of its field.
  long double LengthScale() const { return lengthScale_; }
  // Whether every design of the space is symmetric about the central coil's plane at z = 0.
  bool Symmetric() const;

 private:
  struct Group {
    std::vector<CoilIndex> coils;
    bool shift = false;
    long double a2Low = 0, a2High = 0, b2Low = 0, b2High = 0, hLow = 0, hHigh = 0;
    long double shiftLow = 0, shiftHigh = 0;
    long double a1Min = 0;  // the smallest hole length of the group's coils
    std::string suffix;     // "[HIGH]", "[LOW,HIGH]"
    // Which quantities are searched; the others keep their start or the value a range pins.
    bool a2Free = true, b2Free = true, hFree = true, shiftFree = true;
  };
  // One quantity of a group, in the order in which its bounds depend on the others (b2's lower
  // bound on a2, the shift's on H). Design() walks the table from unit coordinates to values,
  // PointOf() from values to unit coordinates, both through `bounds` at the design built so far.
  struct Quantity {
    std::string name;        // "a2[HIGH]", "shift[LOW,HIGH]"
    bool free = true;        // searched; otherwise set to `pinned`
    long double pinned = 0;  // the value a range whose ends meet fixes
    std::function<std::pair<long double, long double>(const CoilSystem&)> bounds;
    std::function<long double(const CoilSystem&)> get;  // the group's value (its coils' mean)
    std::function<void(CoilSystem&, long double)> set;  // into every coil of the group
  };
  void AddQuantities(const Group& g);
  // The design at u, with each free quantity's report when `report` is given.
  CoilSystem Apply(std::span<const double> u, std::vector<VariableReport>* report) const;

  CoilSystem start_;
  SourceKind kind_;
  OuterCoilSettings settings_;
  std::vector<Group> groups_;
  std::vector<Quantity> quantities_;
  int dimension_ = 0;
  long double lengthScale_ = 0;
};

}  // namespace tessavar::analysis
