// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The covariance a calibration reports is the inverse of the weighted normal matrix J^T J / s^2
// at its solution, with J differentiated numerically here from Biot-Savart: for a coil turned
// well off its place (degrees about every axis), where the fixed axes of a placement's
// later turns carry its earlier ones away, and for a plan likewise at the nominal system.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/calibration/campaign_fixtures.h"

namespace tessavar::testing {
namespace {

// The built system with one parameter set to `value`, found by its owner's name and component.
BuiltSystem WithValue(BuiltSystem b, const FitParameter& p, long double value) {
  static const std::string kAxes[] = {"x", "y", "z"};
  static const std::string kGradient[] = {"Gxx", "Gxy", "Gxz", "Gyy", "Gyz"};
  if (p.owner == "background") {
    for (int i = 0; i < 3; ++i)
      if (p.component == "B" + kAxes[i])
        b.background[i] = value;
    return b;
  }
  if (p.owner == "gradient") {
    for (int i = 0; i < 5; ++i)
      if (p.component == kGradient[i])
        b.gradient[i] = value;
    return b;
  }
  if (p.component == "current") {
    const std::size_t c = b.nominal.CircuitIndex(p.owner).value();
    b.currents.resize(b.nominal.circuits.size(), 1);
    b.currents[c] = value;
    return b;
  }
  const std::size_t k = b.nominal.CoilIndex(p.owner).value();
  b.coils.resize(b.nominal.coils.size());
  if (p.component == "turns")
    b.coils[k].turns = value;
  for (int i = 0; i < 3; ++i) {
    if (p.component == "d" + kAxes[i])
      b.coils[k].shift[i] = value;
    if (p.component == "r" + kAxes[i])
      b.coils[k].turn[i] = value;
  }
  return b;
}

// The inverse of a symmetric positive definite matrix by Gauss-Jordan elimination.
std::vector<std::vector<long double>> Inverse(std::vector<std::vector<long double>> a) {
  const std::size_t n = a.size();
  std::vector<std::vector<long double>> inv(n, std::vector<long double>(n, 0));
  for (std::size_t i = 0; i < n; ++i)
    inv[i][i] = 1;
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
        pivot = r;
    std::swap(a[c], a[pivot]);
    std::swap(inv[c], inv[pivot]);
    const long double d = a[c][c];
    for (std::size_t j = 0; j < n; ++j) {
      a[c][j] /= d;
      inv[c][j] /= d;
    }
    for (std::size_t r = 0; r < n; ++r) {
      if (r == c)
        continue;
      const long double f = a[r][c];
      for (std::size_t j = 0; j < n; ++j) {
        a[r][j] -= f * a[c][j];
        inv[r][j] -= f * inv[c][j];
      }
    }
  }
  return inv;
}

// (J^T J)^-1 of the sets' weighted fields at the built system `at`, J by central differences
// of each parameter's value over a millionth of its scale.
std::vector<std::vector<long double>> NumericalCovariance(
    const BuiltSystem& at, const std::vector<FitParameter>& parameters,
    const std::vector<MeasurementSet>& sets) {
  std::vector<std::vector<long double>> columns;
  for (const FitParameter& p : parameters) {
    const long double v = at.ValueOf(p), h = 1E-6L * p.scale;
    const BuiltSystem up = WithValue(at, p, v + h), down = WithValue(at, p, v - h);
    std::vector<long double> column;
    for (const MeasurementSet& s : sets)
      for (std::size_t i = 0; i < s.points.size(); ++i) {
        const Vector3 d =
            up.FieldAt(s.currents, s.points[i]) - down.FieldAt(s.currents, s.points[i]);
        for (int k = 0; k < 3; ++k)
          column.push_back(d[k] / (2 * h) / s.sigma[i]);
      }
    columns.push_back(column);
  }
  const std::size_t n = parameters.size();
  std::vector<std::vector<long double>> normal(n, std::vector<long double>(n, 0));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      for (std::size_t r = 0; r < columns[i].size(); ++r)
        normal[i][j] += columns[i][r] * columns[j][r];
  return Inverse(normal);
}

// Two coils on circuits of both signs, U turned by degrees about every axis (a fit from the
// nominal system does not reach one turned by tens of degrees: it stops in another minimum).
BuiltSystem FarTurned() {
  System s;
  s.circuits = {{"A", 1.2L}, {"B", -0.9L}};
  s.coils = {SystemCoil{.name = "U",
                        .circuit = "A",
                        .a = 0.8L,
                        .b = 0.6L,
                        .turns = 10,
                        .centre = {0, 0, -0.2L},
                        .pose = {.axis = 'y'}},
             SystemCoil{.name = "V",
                        .circuit = "B",
                        .a = 0.7L,
                        .b = 0.9L,
                        .turns = -12,
                        .centre = {0.25L, 0, 0.05L},
                        .pose = {.axis = 'x'}}};
  BuiltSystem b{.nominal = s};
  b.coils = {{{1.5E-3L, -1E-3L, 2E-3L}, {4, -5, 6}, 1}};
  b.currents = {1.01L, 0.985L};
  b.background = {15E-6L, -30E-6L, 42E-6L};
  b.gradient = {1E-6L, -0.5E-6L, 0.3E-6L, 0.7E-6L, -0.4E-6L};
  return b;
}

void ExpectCovariance(const std::vector<long double>& got,
                      const std::vector<std::vector<long double>>& expected) {
  const std::size_t n = expected.size();
  ASSERT_EQ(got.size(), n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      const long double scale = std::sqrt(expected[i][i] * expected[j][j]);
      EXPECT_NEAR(got[i * n + j], expected[i][j], 1E-6L * scale) << i << ", " << j;
    }
}

TEST(FitCovariance, IsTheInverseOfTheNormalMatrixForACoilTurnedWellOffItsPlace) {
  const BuiltSystem built = FarTurned();
  constexpr long double kNoise = 20E-9L;
  std::mt19937_64 random(77);
  // Each point measured with a noise of its own, half to one and a half times kNoise.
  std::vector<MeasurementSet> sets = Measure(built, {{0, 0}, {1.2L, 0}, {0, -0.9L}},
                                             Grid({3, 3, 3}, {0.1L, 0.12L, 0.08L}), 0, 0, nullptr);
  std::normal_distribution<long double> gauss(0, 1);
  for (MeasurementSet& s : sets)
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      s.sigma[i] = kNoise * (0.5L + 0.5L * (i % 3));
      for (int k = 0; k < 3; ++k)
        s.field[i][k] += s.sigma[i] * gauss(random);
    }
  const FitReport r = analysis::FitSystem(
      {.system = built.nominal,
       .sets = sets,
       .kinds = FreeKinds{.place = true, .current = true, .background = true, .gradient = true},
       .coils = {"U"}});
  ASSERT_TRUE(r.converged) << r.solverMessage;
  ASSERT_FALSE(r.sigma.rescaled);
  ASSERT_TRUE(r.undetermined.empty());
  std::vector<FitParameter> parameters;
  BuiltSystem fitted = built;
  for (const FittedParameter& p : r.parameters) {
    parameters.push_back(p.parameter);
    EXPECT_NEAR(p.value, built.ValueOf(p.parameter), 3 * p.uncertainty.value())
        << p.parameter.Label();
    fitted = WithValue(fitted, p.parameter, p.value);
  }
  ExpectCovariance(r.covariance, NumericalCovariance(fitted, parameters, sets));
}

TEST(FitCovariance, OfAPlanIsTheInverseOfTheNormalMatrixAtTheNominalSystem) {
  BuiltSystem nominal = FarTurned();
  nominal.coils.clear();
  nominal.currents.clear();
  nominal.background = {};
  nominal.gradient = {};
  // The nominal system itself turned far: a plan of a coil by rotation.
  nominal.nominal.coils[0].pose = {.byAxis = false, .rotation = {-30, 15, 50}};
  std::vector<MeasurementSet> sets =
      Measure(nominal, {{1.2L, 0}, {0, -0.9L}, {1.2L, -0.9L}},
              Grid({3, 3, 2}, {0.1L, 0.12L, 0.08L}), 0, 7E-9L, nullptr);
  // Each point's own sigma.
  for (MeasurementSet& s : sets) {
    s.field.clear();
    for (std::size_t i = 0; i < s.sigma.size(); ++i)
      s.sigma[i] = (3 + 2 * (i % 3) + (&s == &sets[1])) * 1E-9L;
  }
  const analysis::PlanReport plan =
      analysis::PlanCampaign({.system = nominal.nominal,
                              .sets = sets,
                              .kinds = FreeKinds{.place = true, .current = true},
                              .coils = {"U"}});
  ASSERT_TRUE(plan.undetermined.empty());
  std::vector<FitParameter> parameters;
  for (const FittedParameter& p : plan.parameters)
    parameters.push_back(p.parameter);
  ExpectCovariance(plan.covariance, NumericalCovariance(nominal, parameters, sets));
}

}  // namespace
}  // namespace tessavar::testing
