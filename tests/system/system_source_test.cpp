// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The field of a system: a three-coil design as a system gives the design's field bit for bit in
// every model, placed or not; coils in any pose, on several circuits, with negative and broken
// turns agree with Biot-Savart summed over their straight sides, written out here.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "analysis/field/design_source.h"
#include "analysis/field/placed_source.h"
#include "analysis/system/system_of_design.h"
#include "analysis/system/system_source.h"
#include "tests/analysis/design_fixtures.h"
#include "tests/system/biot_savart.h"

namespace tessavar::analysis {
namespace {

// Tests SystemSource against two kinds of reference. Systems made by SystemOfDesign must match the
// design's own sources exactly, at these fixed points, while systems built here from circuits and
// coils are held to Biot-Savart sums or to other routes through the class, within bounds relative
// to the field. The exact tests share the probes, which run from the origin to a point several
// metres out; the random test draws its own from a fixed seed.
const Vector3 kProbes[] = {{0, 0, 0},
                           {0.05L, -0.03L, 0.04L},
                           {-0.2L, 0.1L, -0.15L},
                           {0.31L, -0.28L, 0.3L},
                           {1.5L, 2.0L, -3.0L}};

// No tolerance on purpose: a sum taken in another order that moves the last bit fails here, and so
// does a NaN on either side.
void ExpectSame(const Vector3& a, const Vector3& b) {
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(a[i], b[i]) << "component " << i;
}

TEST(SystemOfDesign, GivesTheDesignsFieldBitForBitInEveryModel) {
  const CoilSystem s = testing::UnequalCoils();
  const System system = SystemOfDesign(s);
  // The unequal pair 3 and 2 can show the two numbers being exchanged on one of the paths, which 6
  // and 6 would hide.
  for (const FieldModel model : {FieldModel{}, FieldModel{true, 3, 2}, FieldModel{true, 6, 6}}) {
    const auto design = MakeFieldSource(model, s);
    const SystemSource source(system, model);
    for (const Vector3& p : kProbes)
      ExpectSame(source.At(p[0], p[1], p[2]), design->At(p[0], p[1], p[2]));
    EXPECT_EQ(source.ModelName(), design->ModelName());
    // The same estimate of the winding rule's error: the program prints it beside the table.
    EXPECT_EQ(source.RelativeErrorEstimate(), design->RelativeErrorEstimate());
  }
}

TEST(SystemOfDesign, PlacedCoilsGiveThePlacedFieldAndGradientBitForBit) {
  const CoilSystem s = testing::UnequalCoils();
  CoilsAsBuilt built;
  built[LOW].place = {0.002L, -0.001L, 0.003L, 0.3L, -0.2L, 1.1L};
  built[HIGH].place = {-0.004L, 0, 0, 0, 90, 0};
  // A system's errors go by position in its coil list, so they are laid out low, centre, high to
  // follow the design's coils. The centre coil keeps its default place, so moved and unmoved coils
  // are mixed in one sum.
  SystemAsBuilt asBuilt = {built[LOW], built[CENTER], built[HIGH]};
  for (const FieldModel model : {FieldModel{}, FieldModel{true, 3, 4}}) {
    const PlacedSource placed(s, built, model);
    const SystemSource source(SystemOfDesign(s), model, asBuilt);
    EXPECT_EQ(source.RelativeErrorEstimate(), placed.RelativeErrorEstimate());
    for (const Vector3& p : kProbes) {
      ExpectSame(source.At(p[0], p[1], p[2]), placed.At(p[0], p[1], p[2]));
      const Matrix3 g = source.GradientAt(p[0], p[1], p[2]);
      const Matrix3 h = placed.GradientAt(p[0], p[1], p[2]);
      for (int i = 0; i < 3; ++i)
        ExpectSame(g[i], h[i]);
    }
  }
}

using testing::BiotSavart;

TEST(SystemSource, AgreesWithBiotSavartForCoilsInAnyPose) {
  // The side formula is checked first on the centre of a square: 2 sqrt 2 mu0 I / (pi a).
  System square{{{"A", 2}},
                {SystemCoil{.name = "S", .circuit = "A", .a = 0.8L, .b = 0.8L, .turns = 1}}};
  // With 2 A and a = 0.8 m this is about 2.83E-6 T. The coil names no pose, so reading component 2
  // also relies on the default axis being z.
  EXPECT_NEAR(BiotSavart(square, {0, 0, 0})[2], 2 * std::sqrt(2.0L) * kMu0 * 2 / (kPi * 0.8L),
              1E-15L);

  // The fixed seed repeats the same systems on every run of one standard library. A draw added or
  // moved changes every later system.
  std::mt19937_64 random(31);
  std::uniform_real_distribution<long double> side(0.2L, 1.5L), shift(-0.6L, 0.6L),
      angle(-180, 180), turns(-40, 40), current(-3, 3);
  for (int trial = 0; trial < 40; ++trial) {
    System system;
    system.mu0 = trial % 3 == 0 ? MagneticConstant::kCodata2018 : MagneticConstant::kWindow;
    system.circuits = {{"X", current(random)}, {"Y", current(random)}, {"Z", current(random)}};
    // Runs from 1 to 12 coils. Circuits repeat every 3 coils and poses every 4, so a system of 12
    // meets each pairing of circuit and pose exactly once; with 1 or 2 coils some circuits carry
    // none.
    const int coils = 1 + trial % 12;
    for (int k = 0; k < coils; ++k) {
      // Braced initialisers are evaluated left to right, so the order of the draws is defined.
      // Turns come out fractional and of either sign.
      SystemCoil c{.name = "C" + std::to_string(k),
                   .circuit = system.circuits[k % 3].name,
                   .a = side(random),
                   .b = side(random),
                   .turns = turns(random),
                   .centre = {shift(random), shift(random), shift(random)}};
      if (k % 4 == 1)
        c.pose.axis = 'x';
      else if (k % 4 == 2)
        c.pose.axis = 'y';
      else if (k % 4 == 3)
        c.pose = {.byAxis = false, .rotation = {angle(random), angle(random), angle(random)}};
      system.coils.push_back(c);
    }
    const SystemSource source(system, FieldModel{});
    for (int i = 0; i < 5; ++i) {
      // Doubling the shift spreads points to 1.2 m on each axis, twice the reach of the coil
      // centres.
      const Vector3 p = {2 * shift(random), 2 * shift(random), 2 * shift(random)};
      const Vector3 expected = BiotSavart(system, p);
      const Vector3 got = source.At(p[0], p[1], p[2]);
      // The error is measured against the whole vector, since one component can nearly cancel and
      // a bound relative to it alone would then be too tight.
      const long double scale = Norm(expected);
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(got[j], expected[j], 1E-13L * scale) << "trial " << trial << " point " << i;
    }
  }
}

TEST(SystemSource, TheWindingConvergesOnItsMeanTurnFarAwayAndNeedsAWinding) {
  // Far from a coil its winding acts as its mean turn carrying N I, to the square of the size
  // of its section over the distance.
  System system{{{"A", 1.3L}},
                {SystemCoil{.name = "W",
                            .circuit = "A",
                            .a = 0.6L,
                            .b = 0.4L,
                            .turns = -50,
                            .centre = {0.1L, 0, 0},
                            .pose = {.axis = 'y'},
                            .winding = CoilWinding{0.02L, 0.03L, 0.001L, 1.7E-8L, 8900}}}};
  const SystemSource thin(system, FieldModel{});
  const SystemSource wound(system, FieldModel{true, 6, 6});
  const Vector3 far = {3, -2, 4};
  const Vector3 t = thin.At(far[0], far[1], far[2]), w = wound.At(far[0], far[1], far[2]);
  // The point is about 5.33 m from the coil's centre, so (0.03 / 5.33)^2 is roughly 3E-5, well
  // within the bound.
  EXPECT_LT(Norm(t - w), 1E-3L * Norm(t));
  // A difference of exactly zero would mean that the winding had been left out of the second
  // source.
  EXPECT_GT(Norm(t - w), 0);

  system.coils[0].winding.reset();
  // The refusal comes from the constructor, before any field is asked for; the thin model takes
  // the same coil.
  EXPECT_THROW(SystemSource(system, FieldModel{true, 6, 6}), SystemModelError);
  EXPECT_NO_THROW(SystemSource(system, FieldModel{}));
}

TEST(SystemSource, ACopyOutlivesItsOriginal) {
  System system{{{"A", 1.5L}},
                {SystemCoil{.name = "t",
                            .circuit = "A",
                            .a = 0.5L,
                            .b = 0.3L,
                            .turns = 9,
                            .pose = {.byAxis = false, .rotation = {10, 20, 30}}}}};
  auto original = std::make_unique<SystemSource>(system, FieldModel{});
  const Vector3 before = original->At(0.1L, 0.05L, -0.2L);
  const SystemSource copy = *original;
  // The original is destroyed before the copy is evaluated, so a copy still pointing into it would
  // read freed memory.
  original.reset();
  ExpectSame(copy.At(0.1L, 0.05L, -0.2L), before);
}

TEST(SystemSource, CircuitFieldsPerAmpereAddUpToTheField) {
  System system{
      {{"P", 2.5L}, {"Q", -0.7L}},
      {SystemCoil{
           .name = "a", .circuit = "P", .a = 1, .b = 0.7L, .turns = 10, .centre = {0, 0, -0.3L}},
       SystemCoil{.name = "b",
                  .circuit = "Q",
                  .a = 0.9L,
                  .b = 0.9L,
                  .turns = 7,
                  .centre = {0.2L, 0, 0},
                  .pose = {.axis = 'x'}},
       SystemCoil{
           .name = "c", .circuit = "P", .a = 1, .b = 0.7L, .turns = 10, .centre = {0, 0, 0.3L}}}};
  system.mu0 = MagneticConstant::kCodata2018;
  const SystemSource source(system, FieldModel{});
  const Vector3 p = {0.1L, -0.2L, 0.05L};
  // The factors repeat the currents of P and Q in circuit order. P's two coils stand either side
  // of Q's in the list, so coils must be gathered by circuit name, not by adjacency. The bound of
  // 1E-17 is finer than double precision and needs a wider long double.
  const Vector3 sum =
      2.5L * source.CircuitFieldPerAmpere(0, p) + -0.7L * source.CircuitFieldPerAmpere(1, p);
  const Vector3 b = source.At(p[0], p[1], p[2]);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(sum[i], b[i], 1E-17L * Norm(b));
  // CODATA's mu0 / 4 pi is 1.00000000055 of the window's 1E-7.
  EXPECT_NEAR(Mu0ScaleOf(MagneticConstant::kCodata2018),
              1.25663706212E-6L / (4 * std::numbers::pi_v<long double>) / 1E-7L, 1E-17L);
  // Exactly 1, so scaling by it alters no bit of a field.
  EXPECT_EQ(Mu0ScaleOf(MagneticConstant::kWindow), 1);
}

}  // namespace
}  // namespace tessavar::analysis
