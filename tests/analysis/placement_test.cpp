// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The coils as built: the field and the gradient of shifted, turned and resized coils against an
// independent Biot-Savart sum over the turned sides, in both models; the mutual inductance of
// tilted loops against the closed form and a committed mpmath Neumann integral; the forces
// against Newton's third law, the derivative of the mutual inductance and an independent
// Lorentz integration.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "analysis/coupling/forces.h"
#include "analysis/coupling/inductance.h"
#include "analysis/coupling/placed_inductance.h"
#include "analysis/field/detail/gauss_legendre.h"
#include "analysis/field/field_model.h"
#include "analysis/field/field_source.h"
#include "analysis/field/placed_source.h"
#include "analysis/field/winding_source.h"
#include "design_fixtures.h"
#include "placed_reference.h"

namespace tessavar::analysis {
namespace {

using V = std::array<long double, 3>;

constexpr long double kMu0Over4Pi = 1E-7L;

// An unequal system: outer coils of other sizes, a2 != b2, the upper one farther out.
CoilSystem UnequalSystem() {
  CoilSystem s;
  testing::SetWinding(s, LOW, 0.50L, 0.56L, 0.61L, 0.04L, -0.26L, 180);
  testing::SetWinding(s, CENTER, 0.60L, 0.66L, 0.70L, 0.05L, 0, 100);
  testing::SetWinding(s, HIGH, 0.48L, 0.55L, 0.58L, 0.03L, 0.29L, 190);
  s.I = 1.7L;
  return s;
}

// The test's own rotation: Rz Ry Rx by radians from std::sin and std::cos.
std::array<V, 3> TestRotation(long double rx, long double ry, long double rz) {
  const long double k = std::acos(-1.0L) / 180;
  const long double cx = std::cos(rx * k), sx = std::sin(rx * k);
  const long double cy = std::cos(ry * k), sy = std::sin(ry * k);
  const long double cz = std::cos(rz * k), sz = std::sin(rz * k);
  return {{{cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx},
           {sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx},
           {-sy, cy * sx, cy * cx}}};
}

V Apply(const std::array<V, 3>& m, const V& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// A straight filament carrying `ampereTurns` from p to q.
struct Filament {
  V p, q;
  long double ampereTurns;
};

// Biot-Savart of a straight filament by its perpendicular foot: B = mu0 I / (4 pi d^2)
// (s2 / R2 - s1 / R1) (rho x t), rho the vector from the line to the point.
V SegmentField(const Filament& f, const V& r) {
  V t = {f.q[0] - f.p[0], f.q[1] - f.p[1], f.q[2] - f.p[2]};
  const long double length = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
  for (long double& c : t)
    c /= length;
  const V rp = {r[0] - f.p[0], r[1] - f.p[1], r[2] - f.p[2]};
  const long double s1 = -(rp[0] * t[0] + rp[1] * t[1] + rp[2] * t[2]);
  const long double s2 = s1 + length;
  const V rho = {rp[0] + s1 * t[0], rp[1] + s1 * t[1], rp[2] + s1 * t[2]};
  const long double d2 = rho[0] * rho[0] + rho[1] * rho[1] + rho[2] * rho[2];
  const long double factor = kMu0Over4Pi * f.ampereTurns / d2 *
                             (s2 / std::sqrt(s2 * s2 + d2) - s1 / std::sqrt(s1 * s1 + d2));
  // dl x (r - r') points along t x rho.
  return {factor * (t[1] * rho[2] - t[2] * rho[1]), factor * (t[2] * rho[0] - t[0] * rho[2]),
          factor * (t[0] * rho[1] - t[1] * rho[0])};
}

// The four sides of a loop a x b at height h on the coil's own axis, turned about the coil's
// centre c and shifted.
std::vector<Filament> TurnedLoop(long double a, long double b, long double h,
                                 long double ampereTurns, const V& c, const Placement& pl) {
  const auto R = TestRotation(pl.rx, pl.ry, pl.rz);
  const V local[4] = {
      {-a / 2, -b / 2, h}, {a / 2, -b / 2, h}, {a / 2, b / 2, h}, {-a / 2, b / 2, h}};
  V corner[4];
  for (int k = 0; k < 4; ++k) {
    const V t = Apply(R, local[k]);
    corner[k] = {c[0] + pl.dx + t[0], c[1] + pl.dy + t[1], c[2] + pl.dz + t[2]};
  }
  std::vector<Filament> out;
  for (int k = 0; k < 4; ++k)
    out.push_back({corner[k], corner[(k + 1) % 4], ampereTurns});
  return out;
}

// The thin turns for radial = 0, else the whole winding on a radial x height grid.
FieldModel ModelOf(int radial, int height) {
  if (radial == 0)
    return {};
  return {.winding = true, .radial = radial, .height = height};
}

// The filaments of the system as built, thin turns or a radial x height winding grid.
std::vector<Filament> BuiltFilaments(const CoilSystem& s, const CoilsAsBuilt& e, int radial,
                                     int height) {
  std::vector<Filament> out;
  for (CoilIndex k : kCoils) {
    const V c = {0, 0, s.zCoil(k)};
    const long double N = (s.N[k] + e[k].turns) * s.I;
    const long double a = s.am[k] + e[k].a2 / 2, b = s.bm[k] + e[k].b2 / 2;
    if (radial == 0) {
      const auto loop = TurnedLoop(a, b, 0, N, c, e[k].place);
      out.insert(out.end(), loop.begin(), loop.end());
      continue;
    }
    const QuadratureRule u = GaussLegendre(radial), w = GaussLegendre(height);
    const long double tX = (s.a2[k] + e[k].a2 - s.a1[k]) / 2;
    const long double tY = (s.a2[k] - s.a1[k]) / 2 + e[k].b2 / 2;
    for (int i = 0; i < radial; ++i)
      for (int j = 0; j < height; ++j) {
        const auto loop =
            TurnedLoop(a + tX * u.nodes[i], b + tY * u.nodes[i], s.H[k] / 2 * w.nodes[j],
                       N * u.weights[i] * w.weights[j] / 4, c, e[k].place);
        out.insert(out.end(), loop.begin(), loop.end());
      }
  }
  return out;
}

V ReferenceField(const std::vector<Filament>& filaments, const V& r) {
  V sum{};
  for (const Filament& f : filaments) {
    const V b = SegmentField(f, r);
    for (int c = 0; c < 3; ++c)
      sum[c] += b[c];
  }
  return sum;
}

long double Length(const V& v) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
long double Length(const Vector3& v) {
  return Length(V{v.x, v.y, v.z});
}

CoilsAsBuilt SomeErrors() {
  CoilsAsBuilt e;
  e[LOW].place = {0.003L, -0.002L, 0.004L, 0.7L, -1.3L, 2.1L};
  e[CENTER].place = {-0.001L, 0.0025L, 0, 0, 0.5L, 0};
  e[HIGH].place = {0, 0, -0.005L, -2.5L, 0, 30};
  e[HIGH].a2 = 0.002L;
  e[LOW].b2 = -0.003L;
  e[CENTER].turns = 3;
  return e;
}

const V kProbes[] = {
    {0, 0, 0},           {0.05L, -0.03L, 0.04L}, {0.2L, 0.1L, -0.15L}, {0.31L, -0.28L, 0.3L},
    {-0.9L, 0.4L, 1.3L}, {2.5L, -1.5L, -3}};

struct ModelCase {
  const char* name;
  int radial, height;
};
// Printed by its fields, not its bytes: the test list reads the same from build to build.
void PrintTo(const ModelCase& c, std::ostream* os) {
  *os << c.name << " (radial " << c.radial << ", height " << c.height << ")";
}
class PlacedFieldTest : public ::testing::TestWithParam<ModelCase> {};

// Shifted, turned and resized coils against the independent sum over their turned sides.
TEST_P(PlacedFieldTest, MatchesIndependentBiotSavart) {
  const CoilSystem s = UnequalSystem();
  const CoilsAsBuilt e = SomeErrors();
  const PlacedSource source(s, e, ModelOf(GetParam().radial, GetParam().height));
  const auto filaments = BuiltFilaments(s, e, GetParam().radial, GetParam().height);
  for (const V& p : kProbes) {
    const Vector3 b = source.At(p[0], p[1], p[2]);
    const V want = ReferenceField(filaments, p);
    const V diff = {b.x - want[0], b.y - want[1], b.z - want[2]};
    EXPECT_LT(Length(diff), 1E-15L * Length(want)) << p[0] << "," << p[1] << "," << p[2];
  }
}

// The analytic Jacobian against central differences of the independent field, near the
// windings and far from them; curl- and divergence-free where no current flows.
TEST_P(PlacedFieldTest, GradientMatchesCentralDifferences) {
  const CoilSystem s = UnequalSystem();
  const CoilsAsBuilt e = SomeErrors();
  const PlacedSource source(s, e, ModelOf(GetParam().radial, GetParam().height));
  const auto filaments = BuiltFilaments(s, e, GetParam().radial, GetParam().height);
  for (const V& p : kProbes) {
    const Matrix3 g = source.GradientAt(p[0], p[1], p[2]);
    long double scale = 0;
    for (const auto& row : g)
      for (std::size_t i = 0; i < 3; ++i)
        scale = std::max(scale, std::fabs(row[i]));
    const long double h = 1E-5L;
    for (int j = 0; j < 3; ++j) {
      V up = p, down = p;
      up[j] += h;
      down[j] -= h;
      const V bu = ReferenceField(filaments, up), bd = ReferenceField(filaments, down);
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(g[i][j], (bu[i] - bd[i]) / (2 * h), 1E-8L * scale) << i << j;
    }
    EXPECT_NEAR(g[0][0] + g[1][1] + g[2][2], 0, 1E-15L * scale);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < i; ++j)
        EXPECT_NEAR(g[i][j], g[j][i], 1E-15L * scale) << i << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, PlacedFieldTest,
                         ::testing::Values(ModelCase{"thin_turn", 0, 0},
                                           ModelCase{"winding_3x2", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A full turn and no shift are the nominal coil itself, bit for bit, in both models.
TEST(PlacedSource, FullTurnIsTheNominalFieldBitForBit) {
  const CoilSystem s = UnequalSystem();
  CoilsAsBuilt e;
  e[LOW].place = {0, 0, 0, 360, -720, 0};
  e[HIGH].place = {0, 0, 0, 0, 0, 360};
  const ThinTurnSource thin(s);
  const WindingSource winding(s, 4, 3);
  const PlacedSource placedThin(s, e, {}), placedWinding(s, e, ModelOf(4, 3));
  for (const V& p : kProbes) {
    const Vector3 a = thin.At(p[0], p[1], p[2]), b = placedThin.At(p[0], p[1], p[2]);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    const Vector3 c = winding.At(p[0], p[1], p[2]), d = placedWinding.At(p[0], p[1], p[2]);
    EXPECT_EQ(c.x, d.x);
    EXPECT_EQ(c.y, d.y);
    EXPECT_EQ(c.z, d.z);
  }
}

// A square coil turned a quarter about Z is the same coil.
TEST(PlacedSource, QuarterTurnOfASquareCoilAboutZChangesNothing) {
  CoilSystem s;
  testing::SetWinding(s, LOW, 0.5L, 0.56L, 0.56L, 0.04L, -0.25L, 150);
  testing::SetWinding(s, CENTER, 0.5L, 0.56L, 0.56L, 0.04L, 0, 100);
  testing::SetWinding(s, HIGH, 0.5L, 0.56L, 0.56L, 0.04L, 0.25L, 150);
  s.I = 1;
  for (long double turn : {90.0L, -90.0L, 270.0L}) {
    CoilsAsBuilt e;
    for (CoilIndex k : kCoils)
      e[k].place.rz = turn;
    for (int radial : {0, 3}) {
      const PlacedSource nominal(s, {}, ModelOf(radial, 2)), turned(s, e, ModelOf(radial, 2));
      for (const V& p : kProbes) {
        const Vector3 a = nominal.At(p[0], p[1], p[2]), b = turned.At(p[0], p[1], p[2]);
        const long double m = std::hypot(a.x, a.y, a.z);
        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z), 1E-17L * m) << turn;
      }
    }
  }
}

// The quadrature of Neumann's integral against the closed form of parallel loops (shifted
// sideways, unequal, a != b) and against mpmath's integral for tilted ones.
TEST(PlacedInductance, NeumannQuadratureMatchesClosedFormAndMpmath) {
  const Matrix3 identity = RotationOf({});
  const RectangleLoop p{1, 1, 1, {0, 0, 0}, identity, false};
  const RectangleLoop q{1, 1, 1, {0, 0, 0.5L}, identity, false};
  EXPECT_NEAR(NeumannMutualInductance(p, q) * 1E9L, 322.2788L, 5E-5L);
  const RectangleLoop r{0.7L, 0.45L, 1, {0.05L, -0.03L, 0.2L}, identity, false};
  const RectangleLoop t{0.6L, 0.8L, 1, {-0.02L, 0.04L, -0.15L}, identity, false};
  const long double closed = MutualInductance({.a = r.a, .b = r.b, .centre = r.centre},
                                              {.a = t.a, .b = t.b, .centre = t.centre});
  EXPECT_NEAR(NeumannMutualInductance(r, t), closed, 1E-12L * std::fabs(closed));
  for (const TiltedMutual& c : kTiltedMutuals) {
    const Placement pl{c.dx, c.dy, c.dz, c.rx, c.ry, c.rz};
    const RectangleLoop fixed{c.a1, c.b1, 1, {0, 0, 0}, identity, false};
    const Matrix3 turn = RotationOf(pl);
    const RectangleLoop tilted{c.a2, c.b2, 1, {pl.dx, pl.dy, c.z2 + pl.dz}, turn, true};
    EXPECT_NEAR(PlacedMutualInductance(fixed, tilted), c.henry, 1E-10L * std::fabs(c.henry))
        << c.name;
  }
}

// For each coil, the Lorentz force of the others.
struct ForcesCase {
  const char* name;
  int radial;
};

// Internal forces add up to nothing: each pair's forces are opposite.
TEST(Forces, ForcesOfEachPairAreOpposite) {
  const CoilSystem s = UnequalSystem();
  for (int radial : {0, 2}) {
    CoilsAsBuilt e = SomeErrors();
    // Without the centre coil's turns, LOW and HIGH alone: their forces are opposite.
    e[CENTER].turns = -s.N[CENTER];
    const ForceResult f = CoilForces(PlacedSource(s, e, ModelOf(radial, 2)));
    const long double size = Length(f.coils[LOW].force);
    ASSERT_GT(size, 0);
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(f.coils[LOW].force[c], -f.coils[HIGH].force[c], 1E-11L * size) << radial;
      EXPECT_EQ(f.coils[CENTER].force[c], 0);
    }
    // All three: the sum of the forces is nothing.
    const ForceResult all = CoilForces(PlacedSource(s, SomeErrors(), ModelOf(radial, 2)));
    for (int c = 0; c < 3; ++c) {
      const long double sum =
          all.coils[LOW].force[c] + all.coils[CENTER].force[c] + all.coils[HIGH].force[c];
      EXPECT_NEAR(sum, 0, 1E-11L * Length(all.coils[HIGH].force)) << radial;
    }
  }
}

// Coaxial coils: the axial force on each is I^2 N_k sum_l N_l dM_kl/dz_k, the derivative taken
// by central differences of the closed-form mutual inductance.
TEST(Forces, CoaxialAxialForceIsTheDerivativeOfTheMutualInductance) {
  const CoilSystem s = UnequalSystem();
  const ForceResult f = CoilForces(PlacedSource(s, {}, {}));
  for (CoilIndex k : kCoils) {
    long double dM = 0;
    const long double h = 1E-5L;
    for (CoilIndex l : kCoils) {
      if (l == k)
        continue;
      auto m = [&](long double dz) {
        return MutualInductance({.a = s.am[k], .b = s.bm[k], .centre = {0, 0, s.zCoil(k) + dz}},
                                {.a = s.am[l], .b = s.bm[l], .centre = {0, 0, s.zCoil(l)}});
      };
      dM += s.N[l] * (m(h) - m(-h)) / (2 * h);
    }
    const long double want = s.I * s.I * s.N[k] * dM;
    EXPECT_NEAR(f.coils[k].force[2], want, 1E-8L * std::fabs(want) + 1E-15L) << CoilName(k);
    EXPECT_NEAR(f.coils[k].force[0], 0, 1E-12L * std::fabs(want) + 1E-18L);
    EXPECT_NEAR(f.coils[k].torque[1], 0, 1E-12L * std::fabs(want) + 1E-18L);
  }
}

// A tilted and shifted coil's torque about its own centre against a Lorentz integration by the
// test's own Biot-Savart and a 4000-point midpoint rule along each side.
TEST(Forces, TorqueOfATiltedCoilMatchesAnIndependentLorentzIntegration) {
  const CoilSystem s = UnequalSystem();
  const CoilsAsBuilt e = SomeErrors();
  const ForceResult f = CoilForces(PlacedSource(s, e, {}));
  const auto all = BuiltFilaments(s, e, 0, 0);
  for (CoilIndex k : kCoils) {
    const std::size_t first = 4 * static_cast<std::size_t>(CoilSlot(k));
    std::vector<Filament> others;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (i < first || i >= first + 4)
        others.push_back(all[i]);
    const V centre = {e[k].place.dx, e[k].place.dy, s.zCoil(k) + e[k].place.dz};
    V force{}, torque{};
    const int steps = 4000;
    for (std::size_t side = first; side < first + 4; ++side) {
      const Filament& w = all[side];
      const V dl = {(w.q[0] - w.p[0]) / steps, (w.q[1] - w.p[1]) / steps,
                    (w.q[2] - w.p[2]) / steps};
      for (int i = 0; i < steps; ++i) {
        const long double t = (i + 0.5L);
        const V r = {w.p[0] + t * dl[0], w.p[1] + t * dl[1], w.p[2] + t * dl[2]};
        const V b = ReferenceField(others, r);
        const V dF = {w.ampereTurns * (dl[1] * b[2] - dl[2] * b[1]),
                      w.ampereTurns * (dl[2] * b[0] - dl[0] * b[2]),
                      w.ampereTurns * (dl[0] * b[1] - dl[1] * b[0])};
        const V arm = {r[0] - centre[0], r[1] - centre[1], r[2] - centre[2]};
        torque[0] += arm[1] * dF[2] - arm[2] * dF[1];
        torque[1] += arm[2] * dF[0] - arm[0] * dF[2];
        torque[2] += arm[0] * dF[1] - arm[1] * dF[0];
        for (int c = 0; c < 3; ++c)
          force[c] += dF[c];
      }
    }
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(f.coils[k].force[c], force[c], 1E-6L * Length(force)) << CoilName(k) << c;
      EXPECT_NEAR(f.coils[k].torque[c], torque[c], 1E-6L * Length(torque)) << CoilName(k) << c;
    }
  }
}

}  // namespace
}  // namespace tessavar::analysis
