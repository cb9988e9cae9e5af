// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace tessavar::cli {

// The most ticks on an axis of a map, whatever its range: a round step is never finer than the
// range divided by this.
inline constexpr int kMaxAxisTicks = 12;

// A tick of an axis: the value it marks and its label.
struct AxisTick {
  double value;
  QString text;
};

// The round step after `step` on the ladder 1, 2, 5, 10, 20, 50, ... times a power of ten:
// 1E-3 -> 2E-3, 2E-3 -> 5E-3, 5E-3 -> 1E-2. A step off the ladder goes to the next one above it.
double NextRoundStep(double step);

// Ticks at the multiples of the finest round step at which at most kMaxAxisTicks of them fall in
// [from, to] and their labels, each labelLength(text) pixels long along the axis, keep clear of
// each other when the range is `pixels` long. Labels carry the step's decimals, with a true
// minus sign: 0.05, −0.1. No ticks for a range that is empty or not finite, or whose ends a
// round step cannot tell apart.
std::vector<AxisTick> AxisTicks(double from, double to, double pixels,
                                const std::function<double(const QString&)>& labelLength);

// A positive number as a power of ten, the mantissa with 3 significant digits when it is not 1:
// 1E-3 -> "10⁻³", 2.5E-3 -> "2.5·10⁻³". Anything else in plain digits.
QString PowerOfTenText(long double value);

// 10 to a whole power: -3 -> "10⁻³".
QString DecadeText(int decade);

// A number as a person reads it: a true minus sign, and no "-0": "-0.50" -> "−0.50",
// "-0.00" -> "0.00".
QString Readable(QString text);

}  // namespace tessavar::cli
