// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/outer_coil_space.h"

#include "analysis/uniformity.h"

#include <algorithm>
#include <cmath>

#include "calc/fp_faults.h"
#include "calc/validation.h"
#include "calc/winding.h"

namespace tessavar::analysis {

namespace {

// Strict rules (a hole remains) and the rounding of the mapped values keep the bounds this far,
// relatively, inside the rules.
constexpr long double kInside = 1E-9L;

// Clamps u, so a point outside the unit cube lands on a bound: from 2 to 6, u = 0.25 gives 3 and u
// = 1.5 gives 6.
long double Lerp(long double low, long double high, double u) {
  return low + static_cast<long double>(std::clamp(u, 0.0, 1.0)) * (high - low);
}

// The inverse of Lerp. An empty range gives 0 rather than a division by zero, and a value outside
// the range maps to its nearer end.
double Unit(long double low, long double high, long double value) {
  if (!(high > low))
    return 0;
  return std::clamp(static_cast<double>((value - low) / (high - low)), 0.0, 1.0);
}

const char* const kNoValidDesign = "the bounds leave no valid design";

// A range whose ends meet fixes its quantity at that value.
bool Pinned(const Range& r) {
  // Both ends must be given; a one-sided bound leaves the quantity free.
  return r.low && r.high && *r.low == *r.high;
}

}  // namespace

// Works in three steps: it groups the coils that share variables, fixes each group's box from the
// settings and the winding rules, then reads the variable names off a trial Apply. A box that is
// empty or leaves nothing free throws SpaceError.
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
  // The pair forms one group, so both coils get the same a2 and opposite shifts from a single set
  // of variables.
  if (settings.varyLow && settings.varyHigh && !settings.asymmetric) {
    addGroup({LOW, HIGH}, true);
  } else {
    // A lone free coil without `asymmetric` gets no shift and keeps its plane.
    for (CoilIndex k : {LOW, HIGH}) {
      if (k == LOW ? settings.varyLow : settings.varyHigh)
        addGroup({k}, settings.asymmetric);
    }
  }
  if (groups_.empty())
    throw SpaceError("nothing is left to vary: neither outer coil is free");

  const long double zC = start.zCoil(CENTER), hC = start.H[CENTER];
  for (Group& g : groups_) {
    // The extremes serve rules that must hold for each coil of the group, the means place the
    // default box around the start.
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
    // With a1 = 1, a2 = 1.1 and D = 0.002 the defaults run from just above 1.004 to 1.4. A given
    // lower bound can only raise the low end.
    g.a2Low = std::max(settings.a2.low.value_or(0), (a1Max + 2 * dMax) * (1 + kInside));
    g.a2High = settings.a2.high.value_or(a2 + 3 * thickness);
    if (settings.varyWidth) {
      g.b2Low = settings.b2.low.value_or(b2 - 3 * thickness);
      g.b2High = settings.b2.high.value_or(b2 + 3 * thickness);
      // A hole must remain at the largest a2 too: b2 > a2 - a1 for every coil of the group.
      g.a2High = std::min(g.a2High, (g.b2High + g.a1Min) * (1 - kInside));
      if (g.b2High < g.b2Low)
        throw SpaceError(kNoValidDesign);
      g.b2Free = !Pinned(settings.b2);
    }
    if (g.a2High < g.a2Low)
      throw SpaceError(kNoValidDesign);
    // If a rule had moved either end of a pinned range, the check above would have thrown, so
    // a2Low is still the pinned value.
    g.a2Free = !Pinned(settings.a2);
    g.hLow = g.hHigh = hMax;
    if (settings.varyHeight) {
      g.hLow = std::max(settings.height.low.value_or(h / 4), dMax * (1 + kInside));
      g.hHigh = settings.height.high.value_or(4 * h);
      // A coil that keeps its plane may grow only until it reaches the central coil.
      if (!g.shift)
        g.hHigh = std::min(g.hHigh, (2 * shift - hC) * (1 - kInside));
      if (g.hHigh < g.hLow)
        throw SpaceError(kNoValidDesign);
      g.hFree = !Pinned(settings.height);
    }
    if (g.shift) {
      g.shiftLow = settings.shift.low.value_or(0);
      g.shiftHigh = settings.shift.high.value_or(shift + lengthScale_ / 2);
      // Tested at the greatest height, where the lowest allowed shift is largest, so the shift
      // range is not empty at smaller heights either.
      if (g.shiftHigh < ShiftLowAt(g, g.hHigh))
        throw SpaceError(kNoValidDesign);
      g.shiftFree = !Pinned(settings.shift);
    }
    // Covers all four ranges, so reversed bounds are refused even for a quantity that does not
    // vary.
    for (const Range* r : {&settings.shift, &settings.a2, &settings.b2, &settings.height}) {
      if (r->low && r->high && *r->high < *r->low)
        throw SpaceError(kNoValidDesign);
    }
  }
  for (const Group& g : groups_) {
    std::vector<VariableReport> report;
    size_t offset = 0;
    CoilSystem s = start_;
    // A group uses at most four coordinates: a2, b2, H and shift. Their value does not matter, as
    // only the names are kept, in the order Apply reads them.
    const std::vector<double> u(4, 0.5);
    Apply(g, u, offset, s, &report);
    for (const VariableReport& r : report)
      names_.push_back(r.name);
  }
  if (names_.empty())
    throw SpaceError("nothing is left to vary: every free quantity is pinned by its bounds");
}

// Coils touch when their centres are half the sum of their heights apart: H = 0.9 beside a central
// 0.1 needs a shift just above 0.5.
long double OuterCoilSpace::ShiftLowAt(const Group& g, long double h) const {
  return std::max(g.shiftLow, (h + start_.H[CENTER]) / 2 * (1 + kInside));
}

long double OuterCoilSpace::B2LowAt(const Group& g, long double a2) const {
  return std::max(g.b2Low, (a2 - g.a1Min) * (1 + kInside));
}

// Reads the coordinates in the order a2, b2, H, shift, and `offset` carries the position on to the
// next group. The order matters twice: a2 sets the low end of b2 and H that of the shift, and
// PointOf must push in the same order. A pinned quantity uses up no coordinate.
void OuterCoilSpace::Apply(const Group& g, std::span<const double> u, size_t& offset, CoilSystem& s,
                           std::vector<VariableReport>* report) const {
  auto note = [&](const char* name, long double value, long double low, long double high) {
    if (report)
      report->push_back({name + g.suffix, value, low, high});
  };
  const long double a2 = g.a2Free ? Lerp(g.a2Low, g.a2High, u[offset++]) : g.a2Low;
  if (g.a2Free)
    note("a2", a2, g.a2Low, g.a2High);
  for (CoilIndex k : g.coils) {
    s.a2[k] = a2;
    // Without a free width the hole keeps its width: b2 moves with a2.
    s.b2[k] = start_.b2[k] + (a2 - start_.a2[k]);
  }
  if (settings_.varyWidth) {
    const long double b2Low = B2LowAt(g, a2);
    const long double b2 = g.b2Free ? Lerp(b2Low, g.b2High, u[offset++]) : g.b2High;
    if (g.b2Free)
      note("b2", b2, b2Low, g.b2High);
    for (CoilIndex k : g.coils)
      s.b2[k] = b2;
  }
  // Without a free height the coils keep their own, and the taller one limits the shift.
  long double hMax = 0;
  for (CoilIndex k : g.coils)
    hMax = std::max(hMax, s.H[k]);
  if (settings_.varyHeight) {
    hMax = g.hFree ? Lerp(g.hLow, g.hHigh, u[offset++]) : g.hHigh;
    if (g.hFree)
      note("H", hMax, g.hLow, g.hHigh);
    for (CoilIndex k : g.coils)
      s.H[k] = hMax;
  }
  if (g.shift) {
    const long double shiftLow = ShiftLowAt(g, hMax);
    const long double shift = g.shiftFree ? Lerp(shiftLow, g.shiftHigh, u[offset++]) : g.shiftHigh;
    if (g.shiftFree)
      note("shift", shift, shiftLow, g.shiftHigh);
    // The central coil stays put; LOW goes below it and HIGH above by the same distance.
    for (CoilIndex k : g.coils)
      s.zCoil(k) = start_.zCoil(CENTER) + (k == LOW ? -shift : shift);
  }
}

// The inverse of Apply for a design inside the box. A pair with unequal coils maps to its mean, so
// Apply need not give such a design back.
std::vector<double> OuterCoilSpace::PointOf(const CoilSystem& design) const {
  std::vector<double> u;
  const long double zC = design.zCoil(CENTER);
  for (const Group& g : groups_) {
    long double a2 = 0, b2 = 0, h = 0, shift = 0;
    for (CoilIndex k : g.coils) {
      a2 += design.a2[k] / g.coils.size();
      b2 += design.b2[k] / g.coils.size();
      h += design.H[k] / g.coils.size();
      shift += std::fabs(design.zCoil(k) - zC) / g.coils.size();
    }
    if (g.a2Free)
      u.push_back(Unit(g.a2Low, g.a2High, a2));
    else
      a2 = g.a2Low;
    if (settings_.varyWidth && g.b2Free)
      u.push_back(Unit(B2LowAt(g, a2), g.b2High, b2));
    long double hMax = 0;
    for (CoilIndex k : g.coils)
      hMax = std::max(hMax, design.H[k]);
    if (settings_.varyHeight) {
      hMax = g.hFree ? h : g.hHigh;
      if (g.hFree)
        u.push_back(Unit(g.hLow, g.hHigh, h));
    }
    if (g.shift && g.shiftFree)
      u.push_back(Unit(ShiftLowAt(g, hMax), g.shiftHigh, shift));
  }
  return u;
}

std::vector<double> OuterCoilSpace::StartPoint() const {
  return PointOf(start_);
}

// The box does not stand in for the full rules: each design is still validated, and a refused one
// comes back as nullopt.
std::optional<CoilSystem> OuterCoilSpace::Design(std::span<const double> u) const {
  CoilSystem s = start_;
  size_t offset = 0;
  for (const Group& g : groups_)
    Apply(g, u, offset, s, nullptr);
  if (ValidateAndComputeWinding(s, kind_))
    return std::nullopt;
  return s;
}

// Nothing is validated here. The low ends reported for b2 and shift are those at this very point,
// not fixed for the space.
std::vector<VariableReport> OuterCoilSpace::Describe(std::span<const double> u) const {
  std::vector<VariableReport> report;
  CoilSystem s = start_;
  size_t offset = 0;
  for (const Group& g : groups_)
    Apply(g, u, offset, s, &report);
  return report;
}

// True when each point of the space gives mirrored outer coils, so whatever Apply leaves alone
// must already match. Without a free width it preserves b2 - a2, hence that difference is
// compared: coils of 1.2 x 1.1 and 1.3 x 1.2 both become 1.25 x 1.15 at a2 = 1.25.
bool OuterCoilSpace::Symmetric() const {
  const CoilSystem& s = start_;
  return groups_.size() == 1 && groups_[0].coils.size() == 2 && s.zCoil(CENTER) == 0 &&
         s.a1[LOW] == s.a1[HIGH] && s.D[LOW] == s.D[HIGH] && s.Lambda[LOW] == s.Lambda[HIGH] &&
         (settings_.varyWidth || s.b2[LOW] - s.a2[LOW] == s.b2[HIGH] - s.a2[HIGH]) &&
         (settings_.varyHeight || s.H[LOW] == s.H[HIGH]);
}

}  // namespace tessavar::analysis
