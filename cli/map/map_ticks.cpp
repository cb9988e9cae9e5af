// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map/map_ticks.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace tessavar::cli {
namespace {

// The round steps form one ladder, numbered by rung: rung 3e + i is kMantissas[i] · 10^e.
constexpr std::array<double, 3> kMantissas = {1, 2, 5};

// Rungs below and above what a double holds: every rung of a finite positive double lies
// between, so the int arithmetic on rungs cannot overflow.
constexpr int kLowestExponent = -330, kHighestExponent = 310;

int FloorDiv(int a, int b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

double Rung(int rung) {
  const int exponent = FloorDiv(rung, 3);
  return kMantissas[static_cast<std::size_t>(rung - 3 * exponent)] * std::pow(10.0, exponent);
}

// The highest rung at or below a finite positive x; a relative 1E-9 below a rung counts as on
// it, so that a rung computed in binary is found again.
int RungAtOrBelow(double x) {
  const double decade =
      std::clamp(std::floor(std::log10(x)), double{kLowestExponent}, double{kHighestExponent});
  const int exponent = static_cast<int>(decade);
  const double mantissa = x / std::pow(10.0, exponent) * (1 + 1e-9);
  int i = 0;
  while (i + 1 < static_cast<int>(kMantissas.size()) && mantissa >= kMantissas[i + 1])
    ++i;
  return 3 * exponent + i;
}

// The rung nearest to x on a logarithmic scale.
int NearestRung(double x) {
  const int below = RungAtOrBelow(x);
  return x / Rung(below) <= Rung(below + 1) / x ? below : below + 1;
}

// Numbers whose quotient by the step passes this are no longer whole multiples of it to a
// double: ticks there would fall on one another.
constexpr double kLargestMultiple = 0x1p52;

}  // namespace

double NextRoundStep(double step) {
  return Rung(RungAtOrBelow(step) + 1);
}

std::vector<AxisTick> AxisTicks(double from, double to, double pixels,
                                const std::function<double(const QString&)>& labelLength) {
  const double range = to - from;
  if (!std::isfinite(range) || !(range > 0) || !(pixels > 0) || !std::isfinite(pixels))
    return {};
  // About one tick per 80 px to begin with, never more than kMaxAxisTicks, and coarser while
  // the labels would run into each other.
  const double first = range / std::max(2.0, pixels / 80);
  if (!(first > 0))
    return {};  // a range of a few denormals
  int rung = NearestRung(first);
  for (;; ++rung) {
    const double step = Rung(rung);
    const double lowest = std::ceil(from / step - 1e-9), highest = std::floor(to / step + 1e-9);
    if (!(step > 0) || !std::isfinite(step) || std::fabs(lowest) > kLargestMultiple ||
        std::fabs(highest) > kLargestMultiple)
      return {};
    if (highest - lowest + 1 > kMaxAxisTicks)
      continue;
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    std::vector<AxisTick> ticks;
    double room = 0;
    for (double k = lowest; k <= highest; ++k) {
      ticks.push_back({k * step, Readable(QString::number(k * step, 'f', decimals))});
      room = std::max(room, labelLength(ticks.back().text));
    }
    if (step / range * pixels >= room || ticks.size() <= 2)
      return ticks;
  }
}

QString Readable(QString text) {
  if (text.startsWith(u'-')) {
    const bool zero =
        std::all_of(text.begin() + 1, text.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    text = zero ? text.mid(1) : QChar(0x2212) + text.mid(1);
  }
  return text;
}

QString DecadeText(int decade) {
  static const char16_t kDigits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
  QString text = QStringLiteral("10");
  if (decade < 0)
    text += QChar(0x207b);  // superscript minus
  // The magnitude as unsigned, so that the lowest int has one too.
  const unsigned magnitude =
      decade < 0 ? 0u - static_cast<unsigned>(decade) : static_cast<unsigned>(decade);
  for (QChar c : QString::number(magnitude))
    text += QChar(kDigits[c.digitValue()]);
  return text;
}

QString PowerOfTenText(long double value) {
  if (!(value > 0) || !std::isfinite(value))
    return Readable(QString::number(static_cast<double>(value)));
  // Every positive finite long double has its decade within ±4951.
  const int decade = static_cast<int>(std::floor(std::log10(value) + 1e-12L));
  const long double mantissa = value / std::pow(10.0L, decade);
  if (std::fabs(mantissa - 1) < 1e-9L)
    return DecadeText(decade);
  return QString::number(static_cast<double>(mantissa), 'g', 3) + QChar(0x00b7) +
         DecadeText(decade);
}

}  // namespace tessavar::cli
