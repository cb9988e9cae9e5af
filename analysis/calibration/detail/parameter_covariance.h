// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <vector>

namespace tessavar::analysis::detail {

// Which parameters a weighted Jacobian determines, and the covariance of those it does.
struct ParameterCovariance {
  std::vector<bool> undetermined;
  // P x P by rows, for unit weights (chi^2 = 1 per value); rows and columns of undetermined
  // parameters are 0.
  std::vector<long double> covariance;
};

// A combination of parameters whose uncertainty would exceed its own scale (each parameter's
// `scales`, a length against which an uncertainty is absurd) is not determined: with J scaled
// by the scales, an eigenvalue of J^T J below 1, or below kUndeterminedRatio of the largest,
// where it is the rounding of J^T J (which grows with the weights, so that a sigma stated far
// too small would otherwise make a column that repeats another look determined). Every parameter
// that takes more than kUndeterminedShare of such directions is named undetermined, and the rest
// are analysed again without it until what remains is determined; so a parameter the data cannot
// see at all (a zero column, a column another repeats) is named, and one merely correlated with it
// is not. `held` parameters are undetermined from the start. The inverse of J^T J of the rest is
// the covariance.
ParameterCovariance CovarianceOf(const std::vector<long double>& jacobian, std::size_t rows,
                                 const std::vector<long double>& scales,
                                 const std::vector<bool>& held);

// What a calibration reports of its parameters: those the data cannot determine, those of them
// the fit holds at their nominal values, and the covariance of the rest. Of parameters the data
// see only together (a one-coil circuit's turns and current factors, Gxx and Gyy from points on
// a line) one is left free to carry their combination, so that the fit still reaches it; all
// are named undetermined. The covariance is that of every free parameter (so the determined
// ones' uncertainties include the combination's), its rows and columns of the undetermined 0.
// `held`, when given, is the fit's from its start, and what else is undetermined is added.
struct Determination {
  std::vector<bool> undetermined;
  std::vector<bool> held;
  std::vector<long double> covariance;
  std::size_t rank = 0;  // the free parameters the data determine: what the fit spends
};
Determination DeterminationOf(const std::vector<long double>& jacobian, std::size_t rows,
                              const std::vector<long double>& scales,
                              const std::vector<bool>* held = nullptr);

inline constexpr long double kUndeterminedShare = 0.01L;
// Some 10^7 times the 80-bit rounding of J^T J and of its eigenvalues: a combination a million
// times less certain, in units of the scales, than the best determined one.
inline constexpr long double kUndeterminedRatio = 1E-12L;

}  // namespace tessavar::analysis::detail
