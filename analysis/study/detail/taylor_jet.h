// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cmath>

namespace tessavar::analysis {

// A truncated Taylor series c[0] + c[1] t + ... + c[N] t^N in 80-bit arithmetic: forward-mode
// automatic differentiation to order N. Each operation propagates the coefficients exactly (up to
// rounding), so the k-th derivative of an expression at t = 0 is k! c[k], free of the
// cancellation of finite differences.
template <int N>
struct TaylorJet {
  std::array<long double, N + 1> c{};

  static TaylorJet Constant(long double v) {
    TaylorJet j;
    j.c[0] = v;
    return j;
  }
  // The variable itself shifted by `v`: v + t.
  static TaylorJet Variable(long double v) {
    TaylorJet j = Constant(v);
    if constexpr (N >= 1)
      j.c[1] = 1;
    return j;
  }

  friend TaylorJet operator+(TaylorJet a, const TaylorJet& b) {
    for (int k = 0; k <= N; ++k)
      a.c[k] += b.c[k];
    return a;
  }
  friend TaylorJet operator-(TaylorJet a, const TaylorJet& b) {
    for (int k = 0; k <= N; ++k)
      a.c[k] -= b.c[k];
    return a;
  }
  friend TaylorJet operator*(TaylorJet a, long double s) {
    for (long double& v : a.c)
      v *= s;
    return a;
  }
  friend TaylorJet operator+(TaylorJet a, long double s) {
    a.c[0] += s;
    return a;
  }
  // The Cauchy product.
  friend TaylorJet operator*(const TaylorJet& a, const TaylorJet& b) {
    TaylorJet p;
    for (int k = 0; k <= N; ++k) {
      for (int i = 0; i <= k; ++i)
        p.c[k] += a.c[i] * b.c[k - i];
    }
    return p;
  }
  // q = a / b from b q = a, solved coefficient by coefficient.
  friend TaylorJet operator/(const TaylorJet& a, const TaylorJet& b) {
    TaylorJet q;
    for (int k = 0; k <= N; ++k) {
      long double v = a.c[k];
      for (int i = 1; i <= k; ++i)
        v -= b.c[i] * q.c[k - i];
      q.c[k] = v / b.c[0];
    }
    return q;
  }
};

// r = sqrt(a) from r r = a, solved coefficient by coefficient; a.c[0] > 0.
template <int N>
TaylorJet<N> Sqrt(const TaylorJet<N>& a) {
  TaylorJet<N> r;
  r.c[0] = std::sqrt(a.c[0]);
  for (int k = 1; k <= N; ++k) {
    long double v = a.c[k];
    for (int i = 1; i < k; ++i)
      v -= r.c[i] * r.c[k - i];
    r.c[k] = v / (2 * r.c[0]);
  }
  return r;
}

}  // namespace tessavar::analysis
