// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/calibration/detail/parameter_covariance.h"

#include <Eigen/Dense>
#include <algorithm>

namespace tessavar::analysis::detail {

namespace {

using Matrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;

// J^T J of the Jacobian scaled by the parameters' scales.
Matrix ScaledNormal(const std::vector<long double>& jacobian, std::size_t rows,
                    const std::vector<long double>& scales) {
  // The number of scales sets the number of columns, so the Jacobian must hold rows times that
  // many values.
  const std::size_t n = scales.size();
  const Eigen::Map<
      const Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>
      j(jacobian.data(), static_cast<Eigen::Index>(rows), static_cast<Eigen::Index>(n));
  // The map only views the caller's row-major values. This copy is what gets scaled, and the
  // caller's Jacobian stays as it was.
  Matrix scaled = j;
  // Expresses each parameter in units of its scale, which makes eigenvalues comparable across
  // metres, degrees and factors. A lone column of norm 4 with scale 0.5 gives (4 x 0.5)^2 = 4, an
  // uncertainty of half the scale.
  for (std::size_t c = 0; c < n; ++c)
    scaled.col(static_cast<Eigen::Index>(c)) *= scales[c];
  return scaled.transpose() * scaled;
}

// Repeats the eigenvalue test on the parameters still in play until all directions pass or none
// are left. Each pass that does not return marks at least one more parameter, so the loop ends.
ParameterCovariance Analyse(const Matrix& normal, const std::vector<long double>& scales,
                            const std::vector<bool>& held) {
  const std::size_t n = scales.size();
  ParameterCovariance result;
  result.undetermined = held;
  result.undetermined.resize(n, false);
  result.covariance.assign(n * n, 0);
  for (;;) {
    // Maps a row of the reduced block to the parameter's index in the full matrix.
    std::vector<Eigen::Index> active;
    for (std::size_t c = 0; c < n; ++c)
      if (!result.undetermined[c])
        active.push_back(static_cast<Eigen::Index>(c));
    if (active.empty())
      return result;
    const auto m = static_cast<Eigen::Index>(active.size());
    Matrix block(m, m);
    for (Eigen::Index r = 0; r < m; ++r)
      for (Eigen::Index c = 0; c < m; ++c)
        block(r, c) = normal(active[r], active[c]);
    const Eigen::SelfAdjointEigenSolver<Matrix> eigen(block);
    const auto& values = eigen.eigenvalues();  // ascending
    const Matrix& vectors = eigen.eigenvectors();
    // Below the rounding of J^T J an eigenvalue is no information, however the weights scale it.
    const long double floor = std::max(1.0L, kUndeterminedRatio * values(m - 1));
    // The values ascend, so testing the smallest is enough. With a largest eigenvalue of 1E14 the
    // floor is 100 rather than 1.
    if (values(0) >= floor) {
      // The inverse from the eigenvectors, back in the parameters' own units.
      const Matrix inverse = vectors * values.cwiseInverse().asDiagonal() * vectors.transpose();
      for (Eigen::Index r = 0; r < m; ++r)
        for (Eigen::Index c = 0; c < m; ++c) {
          const auto pr = static_cast<std::size_t>(active[r]);
          const auto pc = static_cast<std::size_t>(active[c]);
          result.covariance[pr * n + pc] = inverse(r, c) * scales[pr] * scales[pc];
        }
      return result;
    }
    // Each parameter's share of the directions the data do not determine.
    std::vector<long double> share(static_cast<std::size_t>(m), 0);
    // Eigenvectors have unit length, so the squared entries of one direction add up to 1. Two
    // identical columns give the weak direction (1, -1) / sqrt 2 and a share of 0.5 each, and both
    // are marked.
    for (Eigen::Index e = 0; e < m && values(e) < floor; ++e)
      for (Eigen::Index r = 0; r < m; ++r)
        share[static_cast<std::size_t>(r)] += vectors(r, e) * vectors(r, e);
    bool named = false;
    for (Eigen::Index r = 0; r < m; ++r)
      if (share[static_cast<std::size_t>(r)] > kUndeterminedShare) {
        result.undetermined[static_cast<std::size_t>(active[r])] = true;
        named = true;
      }
    // With many parameters a weak direction can be spread so thin that no share passes the limit,
    // as 200 equal shares of 0.005 would. Marking the largest keeps the loop moving.
    if (!named)
      result.undetermined[static_cast<std::size_t>(
          active[std::ranges::max_element(share) - share.begin()])] = true;
  }
}

// Every undetermined parameter held but those that, freed one at a time, leave what is free
// determined: they carry the combinations the data see.
std::vector<bool> CarriersHeld(const Matrix& normal, const std::vector<long double>& scales,
                               const std::vector<bool>& undetermined) {
  std::vector<bool> held = undetermined;
  // Goes in parameter order and keeps each success, so the earlier of two interchangeable
  // parameters is the one freed.
  for (std::size_t u = 0; u < held.size(); ++u) {
    if (!held[u])
      continue;
    std::vector<bool> trial = held;
    trial[u] = false;
    // Equality means the analysis dropped nothing beyond the trial's own held ones. For two
    // identical columns, freeing the first passes; freeing the second as well drops both and is
    // rejected.
    if (Analyse(normal, scales, trial).undetermined == trial)
      held = trial;
  }
  return held;
}

}  // namespace

ParameterCovariance CovarianceOf(const std::vector<long double>& jacobian, std::size_t rows,
                                 const std::vector<long double>& scales,
                                 const std::vector<bool>& held) {
  return Analyse(ScaledNormal(jacobian, rows, scales), scales, held);
}

Determination DeterminationOf(const std::vector<long double>& jacobian, std::size_t rows,
                              const std::vector<long double>& scales,
                              const std::vector<bool>* held) {
  const std::size_t n = scales.size();
  // Formed once, since the search for carriers may analyse it many times.
  const Matrix normal = ScaledNormal(jacobian, rows, scales);
  Determination d;
  // Run with nothing held, so that every member of an unresolved combination is named and not just
  // those held later.
  d.undetermined = Analyse(normal, scales, std::vector<bool>(n, false)).undetermined;
  d.held = held ? *held : CarriersHeld(normal, scales, d.undetermined);
  ParameterCovariance free = Analyse(normal, scales, d.held);
  for (std::size_t c = 0; c < n; ++c) {
    // The rank counts carriers too, although they are named undetermined: two identical columns
    // give two undetermined parameters, one held, and a rank of 1.
    if (free.undetermined[c])
      d.undetermined[c] = true;
    else
      ++d.rank;
  }
  // Cleared only after the inversion, so the determined parameters' variances still include the
  // effect of the free carriers.
  for (std::size_t r = 0; r < n; ++r)
    for (std::size_t c = 0; c < n; ++c)
      if (d.undetermined[r] || d.undetermined[c])
        free.covariance[r * n + c] = 0;
  d.covariance = std::move(free.covariance);
  return d;
}

}  // namespace tessavar::analysis::detail
