// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The forces between a system's coils: a three-coil design's are CoilForces's bit for bit; a
// coaxial pair's axial force is the derivative of the closed-form mutual inductance; in random
// systems the forces of all coils, and their torques about one point, add up to nothing.
#include "analysis/system/system_forces.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/coupling/inductance.h"
#include "analysis/field/placed_source.h"
#include "analysis/system/system_contact.h"
#include "analysis/system/system_of_design.h"
#include "tests/analysis/design_fixtures.h"

namespace tessavar::analysis {
namespace {

void ExpectSame(const Vector3& a, const Vector3& b, const std::string& what) {
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(a[i], b[i]) << what << " component " << i;
}

TEST(SystemForces, ADesignsSystemGivesItsCoilForcesBitForBit) {
  CoilSystem s;
  testing::SetWinding(s, LOW, 0.50L, 0.56L, 0.61L, 0.04L, -0.26L, 180);
  testing::SetWinding(s, CENTER, 0.60L, 0.66L, 0.70L, 0.05L, 0, 100);
  testing::SetWinding(s, HIGH, 0.48L, 0.55L, 0.58L, 0.03L, 0.29L, 190);
  s.I = 1.7L;
  CoilsAsBuilt placed;
  placed[LOW].place = {0.002L, -0.001L, 0.003L, 0.3L, -0.2L, 1.1L};
  placed[HIGH].place = {-0.004L, 0, 0, 0, 0, 90};
  for (const CoilsAsBuilt& built : {CoilsAsBuilt{}, placed}) {
    const SystemAsBuilt asBuilt = {built[LOW], built[CENTER], built[HIGH]};
    for (const FieldModel model : {FieldModel{}, FieldModel{true, 2, 2}}) {
      const ForceResult want = CoilForces(PlacedSource(s, built, model));
      const ForcesOnCoils got = SystemCoilForces(SystemSource(SystemOfDesign(s), model, asBuilt));
      for (CoilIndex k : kCoils) {
        ExpectSame(got.coils[CoilSlot(k)].force, want.coils[k].force, CoilName(k));
        ExpectSame(got.coils[CoilSlot(k)].torque, want.coils[k].torque, CoilName(k));
      }
      EXPECT_EQ(got.relativeError, want.relativeError);
      EXPECT_EQ(got.forceAccuracy, want.forceAccuracy);
    }
  }
}

// Two coaxial coils on axis x on circuits of their own, one wound the other way: the force
// along the axis on each is I1 I2 N1 N2 dM/dx, the derivative of the closed form in the coils'
// own frame by central differences; across the axis nothing, and no torque.
TEST(SystemForces, ACoaxialPairPullsAsTheMutualInductanceChanges) {
  const long double n1 = 40, n2 = -25, i1 = 1.3L, i2 = -0.8L;
  const System system{{{"P", i1}, {"Q", i2}},
                      {SystemCoil{.name = "A",
                                  .circuit = "P",
                                  .a = 0.9L,
                                  .b = 0.6L,
                                  .turns = n1,
                                  .centre = {-0.2L, 0.1L, 0},
                                  .pose = {.axis = 'x'}},
                       SystemCoil{.name = "B",
                                  .circuit = "Q",
                                  .a = 0.7L,
                                  .b = 0.8L,
                                  .turns = n2,
                                  .centre = {0.15L, 0.1L, 0},
                                  .pose = {.axis = 'x'}}}};
  const ForcesOnCoils f = SystemCoilForces(SystemSource(system, FieldModel{}));
  const long double h = 1E-5L;
  auto m = [](long double gap) {
    return MutualInductance({.a = 0.9L, .b = 0.6L, .centre = {0, 0, 0}},
                            {.a = 0.7L, .b = 0.8L, .centre = {0, 0, gap}});
  };
  // B's own z is the system's x: the force on B along x.
  const long double want = i1 * i2 * n1 * n2 * (m(0.35L + h) - m(0.35L - h)) / (2 * h);
  EXPECT_NEAR(f.coils[1].force[0], want, 1E-8L * std::fabs(want));
  EXPECT_NEAR(f.coils[0].force[0], -want, 1E-8L * std::fabs(want));
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(f.coils[k].force[1], 0, 1E-12L * std::fabs(want));
    EXPECT_NEAR(f.coils[k].force[2], 0, 1E-12L * std::fabs(want));
    EXPECT_NEAR(Norm(f.coils[k].torque), 0, 1E-12L * std::fabs(want));
  }
}

TEST(SystemForces, ForcesAndTorquesOfRandomSystemsAddUpToNothing) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<long double> side(0.3L, 1.0L), shift(-0.5L, 0.5L),
      angle(-180, 180), turns(-30, 30), current(-2, 2);
  int systems = 0;
  for (int trial = 0; systems < 6 && trial < 300; ++trial) {
    System system{{{"A", current(random)}, {"B", current(random)}, {"C", current(random)}}, {}};
    const int coils = 2 + trial % 4;
    for (int k = 0; k < coils; ++k) {
      CoilPose pose;
      if (k % 3 == 1)
        pose.axis = k % 2 ? 'x' : 'y';
      else if (k % 3 == 2)
        pose = {.byAxis = false, .rotation = {angle(random), angle(random), angle(random)}};
      system.coils.push_back(
          SystemCoil{.name = "C" + std::to_string(k),
                     .circuit = system.circuits[k % 3].name,
                     .a = side(random),
                     .b = side(random),
                     .turns = turns(random),
                     .centre = {shift(random), shift(random), shift(random)},
                     .pose = pose,
                     .winding = CoilWinding{0.02L, 0.02L, 0.001L, 1.7E-8L, 8900}});
    }
    // Windings apart keep the mean turns and filaments a centimetre from each other.
    if (SystemCoilsThatMeet(system))
      continue;
    ++systems;
    const FieldModel model = systems % 2 ? FieldModel{} : FieldModel{true, 2, 2};
    // Placed as built too: the torques are taken about the coils' centres as built.
    SystemAsBuilt built(system.coils.size());
    built[0].place = {0.01L, -0.02L, 0, 2, 0, -1};
    if (SystemCoilsThatMeet(system, built))
      built.clear();
    const SystemSource source(system, model, built);
    const ForcesOnCoils f = SystemCoilForces(source);
    Vector3 force{}, torque{};
    long double largest = 0;
    for (std::size_t k = 0; k < f.coils.size(); ++k) {
      force = force + f.coils[k].force;
      torque = torque + f.coils[k].torque + Cross(source.Centre(k), f.coils[k].force);
      largest = std::max(largest, Norm(f.coils[k].force));
    }
    ASSERT_GT(largest, 0);
    EXPECT_LT(Norm(force), 1E-10L * largest) << "trial " << trial;
    EXPECT_LT(Norm(torque), 1E-10L * largest) << "trial " << trial;
    EXPECT_LT(f.relativeError, 1E-10L);
  }
  EXPECT_EQ(systems, 6);
}

TEST(SystemForces, TheReportNamesItsCoilsCurrentsModelAndConstant) {
  System system{
      {{"P", 2}, {"Q", -1}},
      {SystemCoil{
           .name = "top", .circuit = "Q", .a = 1, .b = 1, .turns = 5, .centre = {0, 0, 0.3L}},
       SystemCoil{
           .name = "bottom", .circuit = "P", .a = 1, .b = 1, .turns = 5, .centre = {0, 0, -0.3L}}},
      MagneticConstant::kCodata2018};
  const SystemForcesReport r = ReportSystemForces(SystemSource(system, FieldModel{}));
  EXPECT_EQ(r.coils, (std::vector<std::string>{"top", "bottom"}));
  EXPECT_EQ(r.currents, (std::vector<long double>{-1, 2}));
  EXPECT_EQ(r.model, "thin-turn");
  EXPECT_EQ(r.mu0, MagneticConstant::kCodata2018);
  // Opposite currents repel: the top coil is pushed up.
  EXPECT_GT(r.forces.coils[0].force[2], 0);
}

}  // namespace
}  // namespace tessavar::analysis
