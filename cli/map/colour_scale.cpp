// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map/colour_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessavar::cli {
namespace {

// Samples of a perceptually uniform colour map (viridis), evenly spaced from 0 to 1.
constexpr std::array<QRgb, 9> kColourStops = {0x440154, 0x472d7b, 0x3b528b, 0x2c728e, 0x21918c,
                                              0x28ae80, 0x5ec962, 0xaddc30, 0xfde725};

constexpr int kMaxDecades = 8;

// The whole decades at or below and at or above a positive finite value, held within the
// scale's limits before they become an int, so that no value overflows them; a value within
// 1E-12 of a decade, such as 1E-3 in binary, counts as on it.
int Clamped(long double decade) {
  return static_cast<int>(std::clamp(decade, static_cast<long double>(kLowestDecade),
                                     static_cast<long double>(kHighestDecade)));
}
int DecadeBelow(long double value) {
  return Clamped(std::floor(std::log10(value) + 1E-12L));
}
int DecadeAbove(long double value) {
  return Clamped(std::ceil(std::log10(value) - 1E-12L));
}

}  // namespace

double LogColourScale::DecadePosition(double decade) const {
  return (decade - lowDecade) / (highDecade - lowDecade);
}

double LogColourScale::Position(double value) const {
  if (!(value > 0))
    return 0;
  return std::clamp(DecadePosition(std::log10(value)), 0.0, 1.0);
}

QColor LogColourScale::ColourAt(double position) {
  const double t =
      (std::isnan(position) ? 0 : std::clamp(position, 0.0, 1.0)) * (kColourStops.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(t), kColourStops.size() - 2);
  const double f = t - i;
  const QColor a(kColourStops[i]), b(kColourStops[i + 1]);
  const auto mix = [f](int u, int v) { return static_cast<int>(std::lround(u + (v - u) * f)); };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

LogColourScale ScaleFor(const std::vector<long double>& deviation,
                        const std::vector<long double>& tolerances) {
  long double smallest = 0, largest = 0;
  for (long double d : deviation) {
    if (!std::isfinite(d))
      continue;
    largest = std::max(largest, d);
    if (d > 0)
      smallest = smallest == 0 ? d : std::min(smallest, d);
  }
  int high = largest > 0 ? DecadeAbove(largest) : 0;
  int low = smallest > 0 ? DecadeBelow(smallest) : high - kMaxDecades;
  for (long double tolerance : tolerances) {
    if (!(tolerance > 0) || !std::isfinite(tolerance))
      continue;
    high = std::max(high, DecadeAbove(tolerance) + 1);
    low = std::min(low, DecadeBelow(tolerance) - 1);
  }
  high = std::clamp(high, kLowestDecade + 1, kHighestDecade);
  low = std::clamp(low, std::max(kLowestDecade, high - kMaxDecades), high - 1);
  return {low, high};
}

}  // namespace tessavar::cli
