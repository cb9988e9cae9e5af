// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The one source of a design: with every coil as designed, or placed by nothing (zeros, signed
// zeros, a full turn), the source made for the coils as built gives the nominal sources' field
// bit for bit in every model, and the placed inductances are the nominal ones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "analysis/coupling/inductance.h"
#include "analysis/coupling/placed_inductance.h"
#include "analysis/field/design_source.h"
#include "analysis/field/field_model.h"
#include "analysis/field/field_source.h"
#include "analysis/field/placed_source.h"
#include "analysis/field/winding_source.h"
#include "design_fixtures.h"

namespace tessavar::analysis {
namespace {

// Inside, near the windings, far off; on and off the axis, both signs.
const Vector3 kProbes[] = {
    {0, 0, 0},           {0.05L, -0.03L, 0.04L}, {-0.2L, 0.1L, -0.15L}, {0.31L, -0.28L, 0.3L},
    {-0.9L, 0.4L, 1.3L}, {2.5L, -1.5L, -3}};

// Equal as numbers and in the sign of a zero: the same bits of the value.
void ExpectSameBits(long double want, long double got, const std::string& where) {
  EXPECT_EQ(want, got) << where;
  EXPECT_EQ(std::signbit(want), std::signbit(got)) << where;
}

void ExpectSameField(const FieldSource& nominal, const FieldSource& built, const char* how) {
  EXPECT_EQ(nominal.ModelName(), built.ModelName()) << how;
  ExpectSameBits(nominal.RelativeErrorEstimate(), built.RelativeErrorEstimate(),
                 std::string(how) + ", error estimate");
  for (const Vector3& p : kProbes) {
    const Vector3 want = nominal.At(p.x, p.y, p.z), got = built.At(p.x, p.y, p.z);
    const std::string where = std::string(how) + " at (" + std::to_string(double(p.x)) + ", " +
                              std::to_string(double(p.y)) + ", " + std::to_string(double(p.z)) +
                              ")";
    ExpectSameBits(want.x, got.x, where + ", Bx");
    ExpectSameBits(want.y, got.y, where + ", By");
    ExpectSameBits(want.z, got.z, where + ", Bz");
  }
}

// Placements that place nothing: all zeros given for two coils, zeros of both signs, and whole
// turns about each axis.
CoilsAsBuilt ZerosGiven() {
  CoilsAsBuilt built;
  built[HIGH].place = {0, 0, 0, 0, 0, 0};
  built[LOW].place = {-0.0L, 0, -0.0L, -0.0L, 0, -0.0L};
  return built;
}
CoilsAsBuilt WholeTurns() {
  CoilsAsBuilt built;
  built[LOW].place = {0, 0, 0, 360, 0, -720};
  built[CENTER].place = {0, 0, 0, 0, -360, 0};
  built[HIGH].place = {0, 0, 0, 720, 360, 360};
  return built;
}

struct ModelCase {
  const char* name;
  FieldModel model;
};

// The test's name alone, not the bytes of the parameter.
void PrintTo(const ModelCase& c, std::ostream* os) {
  *os << c.name;
}

class NothingPlacedTest : public ::testing::TestWithParam<ModelCase> {};

// The nominal source of the model, built directly: the reference.
std::unique_ptr<FieldSource> Nominal(const CoilSystem& s, const FieldModel& model) {
  if (model.winding)
    return std::make_unique<WindingSource>(s, model.radial, model.height);
  return std::make_unique<ThinTurnSource>(s);
}

TEST_P(NothingPlacedTest, GivesTheNominalFieldBitForBit) {
  const CoilSystem s = testing::UnequalCoils();
  const FieldModel& model = GetParam().model;
  const std::unique_ptr<FieldSource> nominal = Nominal(s, model);
  ExpectSameField(*nominal, *MakeFieldSource(model, s), "no placement");
  ExpectSameField(*nominal, *MakeFieldSource(model, s, CoilsAsBuilt{}), "the empty placement");
  ExpectSameField(*nominal, *MakeFieldSource(model, s, ZerosGiven()), "zeros given");
  ExpectSameField(*nominal, *MakeFieldSource(model, s, WholeTurns()), "whole turns");
  // The placed coils themselves, which the gradient and the forces use.
  ExpectSameField(*nominal, PlacedSource(s, CoilsAsBuilt{}, model), "placed by nothing");
  ExpectSameField(*nominal, PlacedSource(s, ZerosGiven(), model), "placed by zeros");
}

INSTANTIATE_TEST_SUITE_P(
    Models, NothingPlacedTest,
    ::testing::Values(ModelCase{"thin_turn", {}}, ModelCase{"winding_default", {.winding = true}},
                      ModelCase{"winding_1x1", {.winding = true, .radial = 1, .height = 1}},
                      ModelCase{"winding_2x5", {.winding = true, .radial = 2, .height = 5}},
                      ModelCase{"winding_7x3", {.winding = true, .radial = 7, .height = 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NothingPlaced, GivesTheNominalInductances) {
  const CoilSystem s = testing::UnequalCoils();
  const InductanceMatrix want = CoilInductances(s);
  for (const CoilsAsBuilt& built : {CoilsAsBuilt{}, ZerosGiven()}) {
    const InductanceMatrix got = PlacedCoilInductances(s, built);
    for (CoilIndex k : kCoils)
      for (CoilIndex l : kCoils)
        ExpectSameBits(want.at(k, l), got.at(k, l), std::string(CoilName(k)) + ", " + CoilName(l));
  }
}

}  // namespace
}  // namespace tessavar::analysis
