// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/layouts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/field/rectangle_loop.h"
#include "analysis/study/detail/axial_flatness.h"

namespace tessavar::analysis {

namespace {

constexpr std::array<std::string_view, 4> kNames = {"helmholtz", "merritt3", "merritt4",
                                                    "merritt5"};

// A symmetric layout's unknowns: the positions of its `pairs` (+-p each), then the ampere-turns
// of every pair against the middle coil, or, without one, of the outer pairs against the
// innermost. `start` is near the solution, and Newton's method converges from it.
struct LayoutForm {
  int pairs;
  bool middle;
  std::array<long double, 4> start;
};

constexpr std::array<LayoutForm, 4> kForms = {{
    {1, false, {0.27L}},
    {1, true, {0.41L, 1.95L}},
    {2, false, {0.13L, 0.5L, 2.36L}},
    {2, true, {0.2L, 0.5L, 0.4L, 1.9L}},
}};

constexpr std::size_t kMaxUnknowns = 4;
// The series to the eighth derivative, the highest a layout nulls, and the ninth for its
// Jacobian.
constexpr int kSeriesOrder = 2 * static_cast<int>(kMaxUnknowns) + 1;
using Series = TaylorJet<kSeriesOrder>;

// The Taylor series of the axial field of a square loop of side 1 about the axial distance p
// from it: c[n] = f^(n)(p) / n!, up to the field's constant.
Series LoopSeriesAt(long double p) {
  const RectangleLoop loop{.a = 1, .b = 1, .turns = 1, .centre = {0, 0, -p}};
  return AxialFieldSeries<kSeriesOrder>(std::span<const RectangleLoop>(&loop, 1), 1);
}

using Vector = std::array<long double, kMaxUnknowns>;
using Matrix = std::array<Vector, kMaxUnknowns>;

int UnknownCount(const LayoutForm& form) {
  return 2 * form.pairs + (form.middle ? 0 : -1);
}

// The pairs' ampere-turns from the unknowns: the innermost's is 1 without a middle coil.
long double PairWeight(const LayoutForm& form, const Vector& x, int pair) {
  if (form.middle)
    return x[static_cast<std::size_t>(form.pairs + pair)];
  return pair == 0 ? 1 : x[static_cast<std::size_t>(form.pairs + pair - 1)];
}

// The K conditions c_2k = 0 (k = 1 to K) on the Taylor coefficients of the layout's axial field
// at the middle, each coil's being its own at its distance, and their Jacobian. A pair counts
// twice; d c_2k(p) / dp = (2k + 1) c_(2k+1)(p). Each row is divided by the sum of its terms'
// magnitudes, so that its residual is measured against the rounding of its sum.
void Conditions(const LayoutForm& form, const Vector& x, Vector& residual, Matrix& jacobian) {
  const int k = UnknownCount(form);
  const Series middle = LoopSeriesAt(0);
  std::array<Series, kMaxUnknowns> pairSeries{};
  for (int pair = 0; pair < form.pairs; ++pair)
    pairSeries[static_cast<std::size_t>(pair)] = LoopSeriesAt(x[static_cast<std::size_t>(pair)]);
  for (int row = 0; row < k; ++row) {
    const auto n = static_cast<std::size_t>(2 * (row + 1));
    long double sum = 0;
    long double scale = 0;
    Vector derivatives{};
    if (form.middle) {
      sum += middle.c[n];
      scale += std::fabs(middle.c[n]);
    }
    for (int pair = 0; pair < form.pairs; ++pair) {
      const auto j = static_cast<std::size_t>(pair);
      const std::array<long double, kSeriesOrder + 1>& c = pairSeries[j].c;
      const long double w = PairWeight(form, x, pair);
      sum += 2 * w * c[n];
      scale += std::fabs(2 * w * c[n]);
      derivatives[j] = 2 * w * static_cast<long double>(n + 1) * c[n + 1];
      if (form.middle)
        derivatives[static_cast<std::size_t>(form.pairs + pair)] = 2 * c[n];
      else if (pair > 0)
        derivatives[static_cast<std::size_t>(form.pairs + pair - 1)] = 2 * c[n];
    }
    residual[static_cast<std::size_t>(row)] = sum / scale;
    for (int column = 0; column < k; ++column) {
      const auto c = static_cast<std::size_t>(column);
      jacobian[static_cast<std::size_t>(row)][c] = derivatives[c] / scale;
    }
  }
}

// Solves J dx = r in place by Gaussian elimination with partial pivoting.
Vector Solve(Matrix j, Vector r, int k) {
  const auto n = static_cast<std::size_t>(k);
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < n; ++row) {
      if (std::fabs(j[row][col]) > std::fabs(j[pivot][col]))
        pivot = row;
    }
    std::swap(j[col], j[pivot]);
    std::swap(r[col], r[pivot]);
    for (std::size_t row = col + 1; row < n; ++row) {
      const long double f = j[row][col] / j[col][col];
      for (std::size_t c = col; c < n; ++c)
        j[row][c] -= f * j[col][c];
      r[row] -= f * r[col];
    }
  }
  Vector x{};
  for (std::size_t row = n; row-- > 0;) {
    long double sum = r[row];
    for (std::size_t c = row + 1; c < n; ++c)
      sum -= j[row][c] * x[c];
    x[row] = sum / j[row][row];
  }
  return x;
}

// Newton's method from the form's start. It converges quadratically, so once a step is below
// 1E-12 of the unknowns the next is at their rounding; two more steps settle the last bits.
Vector SolveForm(const LayoutForm& form) {
  const int k = UnknownCount(form);
  Vector x = form.start;
  int settling = -1;
  for (int iteration = 0; iteration < 60; ++iteration) {
    Vector residual{};
    Matrix jacobian{};
    Conditions(form, x, residual, jacobian);
    const Vector step = Solve(jacobian, residual, k);
    long double largest = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(k); ++i) {
      x[i] -= step[i];
      largest = std::max(largest, std::fabs(step[i]) / std::fabs(x[i]));
    }
    if (settling < 0 && largest < 1E-12L)
      settling = 2;
    if (settling == 0)
      return x;
    if (settling > 0)
      --settling;
  }
  throw std::logic_error("a coil layout's conditions did not converge");
}

CoilLayout LayoutOf(std::size_t index) {
  const LayoutForm& form = kForms[index];
  const Vector x = SolveForm(form);
  std::vector<LayoutCoil> half;  // the middle coil, if any, then the pairs' +p sides
  if (form.middle)
    half.push_back({0, 1});
  for (int pair = 0; pair < form.pairs; ++pair)
    half.push_back({x[static_cast<std::size_t>(pair)], PairWeight(form, x, pair)});
  long double least = std::numeric_limits<long double>::infinity();
  for (const LayoutCoil& c : half)
    least = std::min(least, c.ampereTurns);
  CoilLayout layout{kNames[index], 2 * UnknownCount(form), {}};
  for (LayoutCoil& c : half)
    c.ampereTurns /= least;
  for (auto c = half.rbegin(); c != half.rend(); ++c) {
    if (c->position != 0)
      layout.coils.push_back({-c->position, c->ampereTurns});
  }
  for (const LayoutCoil& c : half)
    layout.coils.push_back(c);
  return layout;
}

}  // namespace

std::span<const std::string_view> LayoutNames() {
  return kNames;
}

const CoilLayout* FindLayout(std::string_view name) {
  static const std::array<CoilLayout, 4> solved = {LayoutOf(0), LayoutOf(1), LayoutOf(2),
                                                   LayoutOf(3)};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name)
      return &solved[i];
  }
  return nullptr;
}

}  // namespace tessavar::analysis
