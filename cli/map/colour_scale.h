// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

#include <vector>

namespace tessavar::cli {

// A colour scale on a logarithmic axis over whole decades: 10^lowDecade to 10^highDecade.
struct LogColourScale {
  int lowDecade, highDecade;

  // The position of a decade (log10 of a value) on the scale: 0 at lowDecade, 1 at highDecade,
  // and beyond them outside the scale.
  double DecadePosition(double decade) const;
  // The position of a value on the scale, 0 at the bottom and 1 at the top, clamped; zero and
  // values below the scale take the bottom.
  double Position(double value) const;
  // The colour of a position on the scale, from dark violet through teal to yellow, with
  // lightness that rises steadily so that the order of the colours reads in grey too.
  static QColor ColourAt(double position);
};

// The scale never reaches below 1E-20, which no 80-bit deviation resolves, nor above 10.
inline constexpr int kLowestDecade = -20;
inline constexpr int kHighestDecade = 1;

// The decades that cover the samples, from the smallest nonzero deviation, but at most eight
// decades below the largest and up to 10 (1000 %): the field next to a wire grows without bound
// and would flatten everything else. The tolerances lie inside, with a decade to spare, as far
// as kLowestDecade and kHighestDecade allow.
LogColourScale ScaleFor(const std::vector<long double>& deviation,
                        const std::vector<long double>& tolerances);

}  // namespace tessavar::cli
