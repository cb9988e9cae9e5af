// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/outer_coil_space.h"

#include "analysis/region/uniformity.h"

#include <algorithm>
#include <cmath>

#include "calc/calculation.h"
#include "calc/fp_faults.h"
#include "calc/validation.h"
#include "calc/winding.h"

namespace tessavar::analysis {

namespace {

// Strict rules (a hole remains) and the rounding of the mapped values keep the bounds this far,
// relatively, inside the rules.
constexpr long double kRuleMargin = 1E-9L;

using Bounds = std::pair<long double, long double>;

// The value at the unit coordinate u of [low, high] (u clamped to [0, 1]).
long double ValueAt(const Bounds& b, double u) {
  return b.first + static_cast<long double>(std::clamp(u, 0.0, 1.0)) * (b.second - b.first);
}

// The unit coordinate of a value of [low, high], clamped to [0, 1]; 0 for an empty interval.
double UnitCoordinateOf(const Bounds& b, long double value) {
  if (!(b.second > b.first))
    return 0;
  return std::clamp(static_cast<double>((value - b.first) / (b.second - b.first)), 0.0, 1.0);
}

// The mean of one quantity over the coils of a group.
long double MeanOver(const std::vector<CoilIndex>& coils, auto quantity) {
  long double sum = 0;
  for (CoilIndex k : coils)
    sum += quantity(k) / coils.size();
  return sum;
}

const char* const kNoValidDesign = "the bounds leave no valid design";

// A range whose ends meet fixes its quantity at that value.
bool Pinned(const Range& r) {
  return r.low && r.high && *r.low == *r.high;
}

}  // namespace

OuterCoilSpace::OuterCoilSpace(const CoilSystem& start, SourceKind kind,
                               const OuterCoilSettings& settings)
    : start_(start), kind_(kind), settings_(settings) {
  lengthScale_ = LargestMeanSide(start);
  auto addGroup = [this](std::vector<CoilIndex> coils, bool shift) {
    Group g;
    g.coils = std::move(coils);
    g.shift = shift;
    groups_.push_back(std::move(g));
  };
  if (settings.varyLow && settings.varyHigh && !settings.asymmetric) {
    addGroup({LOW, HIGH}, true);
  } else {
    for (CoilIndex k : {LOW, HIGH}) {
      if (k == LOW ? settings.varyLow : settings.varyHigh)
        addGroup({k}, settings.asymmetric);
    }
  }
  if (groups_.empty())
    throw SpaceError("nothing is left to vary: neither outer coil is free");

  const long double zC = start.zCoil(CENTER), hC = start.H[CENTER];
  for (Group& g : groups_) {
    long double a1Max = 0, dMax = 0, hMax = 0, a2 = 0, b2 = 0, h = 0, shift = 0;
    g.a1Min = start.a1[g.coils.front()];
    for (CoilIndex k : g.coils) {
      g.a1Min = std::min(g.a1Min, start.a1[k]);
      a1Max = std::max(a1Max, start.a1[k]);
      dMax = std::max(dMax, start.D[k]);
      hMax = std::max(hMax, start.H[k]);
      a2 += start.a2[k] / g.coils.size();
      b2 += start.b2[k] / g.coils.size();
      h += start.H[k] / g.coils.size();
      shift += std::fabs(start.zCoil(k) - zC) / g.coils.size();
    }
    g.suffix = g.coils.size() == 2 ? "[LOW,HIGH]" : std::string("[") + CoilName(g.coils[0]) + "]";
    // The default box: the winding from the thinnest the wire allows to four times as thick as
    // it starts, the width as far around the start, the height from a quarter to four times.
    const long double thickness = a2 - a1Max;
    g.a2Low = std::max(settings.a2.low.value_or(0), (a1Max + 2 * dMax) * (1 + kRuleMargin));
    g.a2High = settings.a2.high.value_or(a2 + 3 * thickness);
    if (settings.varyWidth) {
      g.b2Low = settings.b2.low.value_or(b2 - 3 * thickness);
      g.b2High = settings.b2.high.value_or(b2 + 3 * thickness);
      // A hole must remain at the largest a2 too: b2 > a2 - a1 for every coil of the group.
      g.a2High = std::min(g.a2High, (g.b2High + g.a1Min) * (1 - kRuleMargin));
      if (g.b2High < g.b2Low)
        throw SpaceError(kNoValidDesign);
      g.b2Free = !Pinned(settings.b2);
    }
    if (g.a2High < g.a2Low)
      throw SpaceError(kNoValidDesign);
    g.a2Free = !Pinned(settings.a2);
    g.hLow = g.hHigh = hMax;
    if (settings.varyHeight) {
      g.hLow = std::max(settings.height.low.value_or(h / 4), dMax * (1 + kRuleMargin));
      g.hHigh = settings.height.high.value_or(4 * h);
      // A coil that keeps its plane may grow only until it reaches the central coil.
      if (!g.shift)
        g.hHigh = std::min(g.hHigh, (2 * shift - hC) * (1 - kRuleMargin));
      if (g.hHigh < g.hLow)
        throw SpaceError(kNoValidDesign);
      g.hFree = !Pinned(settings.height);
    }
    if (g.shift) {
      g.shiftLow = settings.shift.low.value_or(0);
      g.shiftHigh = settings.shift.high.value_or(shift + lengthScale_ / 2);
      if (g.shiftHigh < std::max(g.shiftLow, (g.hHigh + hC) / 2 * (1 + kRuleMargin)))
        throw SpaceError(kNoValidDesign);
      g.shiftFree = !Pinned(settings.shift);
    }
    for (const Range* r : {&settings.shift, &settings.a2, &settings.b2, &settings.height}) {
      if (r->low && r->high && *r->high < *r->low)
        throw SpaceError(kNoValidDesign);
    }
  }
  for (const Group& g : groups_)
    AddQuantities(g);
  for (const Quantity& q : quantities_)
    dimension_ += q.free ? 1 : 0;
  if (dimension_ == 0)
    throw SpaceError("nothing is left to vary: every free quantity is pinned by its bounds");
}

void OuterCoilSpace::AddQuantities(const Group& g) {
  const std::vector<CoilIndex> coils = g.coils;
  const CoilSystem start = start_;
  const long double zC = start.zCoil(CENTER), hC = start.H[CENTER];
  auto add = [&](const char* name, bool free, long double pinned, auto bounds, auto get, auto set) {
    quantities_.push_back({name + g.suffix, free, pinned, bounds, get, set});
  };
  add(
      "a2", g.a2Free, g.a2Low,
      [g](const CoilSystem&) {
        return Bounds{g.a2Low, g.a2High};
      },
      [coils](const CoilSystem& s) {
        return MeanOver(coils, [&](CoilIndex k) { return s.a2[k]; });
      },
      [coils, start](CoilSystem& s, long double a2) {
        for (CoilIndex k : coils) {
          s.a2[k] = a2;
          // Without a free width the hole keeps its width: b2 moves with a2.
          s.b2[k] = start.b2[k] + (a2 - start.a2[k]);
        }
      });
  if (settings_.varyWidth) {
    // A hole must remain: b2 > a2 - a1 for every coil of the group.
    add(
        "b2", g.b2Free, g.b2High,
        [g](const CoilSystem& s) {
          return Bounds{std::max(g.b2Low, (s.a2[g.coils.front()] - g.a1Min) * (1 + kRuleMargin)),
                        g.b2High};
        },
        [coils](const CoilSystem& s) {
          return MeanOver(coils, [&](CoilIndex k) { return s.b2[k]; });
        },
        [coils](CoilSystem& s, long double b2) {
          for (CoilIndex k : coils)
            s.b2[k] = b2;
        });
  }
  if (settings_.varyHeight) {
    add(
        "H", g.hFree, g.hHigh,
        [g](const CoilSystem&) {
          return Bounds{g.hLow, g.hHigh};
        },
        [coils](const CoilSystem& s) {
          return MeanOver(coils, [&](CoilIndex k) { return s.H[k]; });
        },
        [coils](CoilSystem& s, long double h) {
          for (CoilIndex k : coils)
            s.H[k] = h;
        });
  }
  if (g.shift) {
    // The windings must not meet: the plane at least (H + Hc) / 2 from the central coil's.
    add(
        "shift", g.shiftFree, g.shiftHigh,
        [g, hC](const CoilSystem& s) {
          long double h = 0;
          for (CoilIndex k : g.coils)
            h = std::max(h, s.H[k]);
          return Bounds{std::max(g.shiftLow, (h + hC) / 2 * (1 + kRuleMargin)), g.shiftHigh};
        },
        [coils, zC](const CoilSystem& s) {
          return MeanOver(coils, [&](CoilIndex k) { return std::fabs(s.zCoil(k) - zC); });
        },
        [coils, zC](CoilSystem& s, long double shift) {
          for (CoilIndex k : coils)
            s.zCoil(k) = zC + (k == LOW ? -shift : shift);
        });
  }
}

CoilSystem OuterCoilSpace::Apply(std::span<const double> u,
                                 std::vector<VariableReport>* report) const {
  CoilSystem s = start_;
  std::size_t next = 0;
  for (const Quantity& q : quantities_) {
    const Bounds bounds = q.bounds(s);
    const long double value = q.free ? ValueAt(bounds, u[next++]) : q.pinned;
    q.set(s, value);
    if (q.free && report)
      report->push_back({q.name, value, bounds.first, bounds.second});
  }
  return s;
}

std::vector<double> OuterCoilSpace::PointOf(const CoilSystem& design) const {
  // The walk of Apply, backwards: each quantity read from the design, its bounds taken at the
  // design built so far, the pinned ones set to their pins as Apply sets them.
  std::vector<double> u;
  CoilSystem s = design;
  for (const Quantity& q : quantities_) {
    const Bounds bounds = q.bounds(s);
    const long double value = q.free ? q.get(design) : q.pinned;
    if (q.free)
      u.push_back(UnitCoordinateOf(bounds, value));
    q.set(s, value);
  }
  return u;
}

std::vector<double> OuterCoilSpace::StartPoint() const {
  return PointOf(start_);
}

std::optional<CoilSystem> OuterCoilSpace::Design(std::span<const double> u) const {
  CoilSystem s = Apply(u, nullptr);
  if (ValidateAndComputeWinding(s, kind_))
    return std::nullopt;
  return s;
}

std::vector<VariableReport> OuterCoilSpace::Describe(std::span<const double> u) const {
  std::vector<VariableReport> report;
  Apply(u, &report);
  return report;
}

bool OuterCoilSpace::Symmetric() const {
  const CoilSystem& s = start_;
  return groups_.size() == 1 && groups_[0].coils.size() == 2 && s.zCoil(CENTER) == 0 &&
         s.a1[LOW] == s.a1[HIGH] && s.D[LOW] == s.D[HIGH] && s.Lambda[LOW] == s.Lambda[HIGH] &&
         (settings_.varyWidth || s.b2[LOW] - s.a2[LOW] == s.b2[HIGH] - s.a2[HIGH]) &&
         (settings_.varyHeight || s.H[LOW] == s.H[HIGH]);
}

}  // namespace tessavar::analysis
