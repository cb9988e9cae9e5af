// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Where the geometry leaves no figure: coils whose windings share volume, a point on a filament.
// The windings and placements are binary fractions, so every contact below is exact and its
// expectation worked out by hand from the frames' extents.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "analysis/coupling/forces.h"
#include "analysis/field/coil_contact.h"
#include "analysis/field/placed_source.h"
#include "analysis/table/sample_points.h"
#include "design_fixtures.h"

namespace tessavar {
namespace {

using analysis::CoilAsBuilt;
using analysis::CoilsAsBuilt;
using analysis::FieldModel;
using analysis::FilamentGeometry;

// CENTER: frame 1.25 x 1.5 outside, hole 0.75 x 1.0, height 0.25 (extents |x| in [0.375, 0.625],
// |y| in [0.5, 0.75], |z| <= 0.125), mean turn 1 x 1.25. LOW: 1.25 x 1.25 around 0.75 x 0.75 at
// z = -1. HIGH: 0.75 x 1.0 around 0.5 x 0.75, height 0.125 at z = 1 (its outside is CENTER's
// hole), mean turn 0.625 x 0.875.
CoilSystem Coils() {
  CoilSystem s;
  testing::SetWinding(s, LOW, 0.75L, 1.25L, 1.25L, 0.25L, -1, 100);
  testing::SetWinding(s, CENTER, 0.75L, 1.25L, 1.5L, 0.25L, 0, 120);
  testing::SetWinding(s, HIGH, 0.5L, 0.75L, 1.0L, 0.125L, 1, 80);
  s.I = 1;
  return s;
}

CoilsAsBuilt Placed(CoilIndex k, analysis::Placement p, long double a2 = 0) {
  CoilsAsBuilt e;
  e[k] = CoilAsBuilt{.place = p, .a2 = a2};
  return e;
}

constexpr long double kTiny = 0x1p-20L;  // 9.5E-7 m, far above the rounding of the coordinates

struct MeetCase {
  const char* name;
  CoilsAsBuilt errors;
  std::optional<std::pair<CoilIndex, CoilIndex>> meet;
};

TEST(CoilContact, WindingsShareVolumeOrNot) {
  // HIGH's bottom is at 1 + dz - 0.0625, CENTER's top at 0.125: dz = -0.8125 stacks them face
  // to face; shifted by 0.25 along X, HIGH's side over x in [0.5, 0.625] stands on CENTER's.
  // Turned 90 degrees about X, HIGH's outer width 1.0 stands upright: its bottom is 0.5 below
  // its centre, and shifted by 0.125 its side over x in [0.375, 0.5] stands on CENTER's.
  const MeetCase cases[] = {
      {"nominal", {}, std::nullopt},
      {"stacked face to face", Placed(HIGH, {0.25L, 0, -0.8125L}), std::nullopt},
      {"stacked, sunk in by 1E-6", Placed(HIGH, {0.25L, 0, -0.8125L - kTiny}),
       std::pair{CENTER, HIGH}},
      {"stacked, 1E-6 apart", Placed(HIGH, {0.25L, 0, -0.8125L + kTiny}), std::nullopt},
      {"inside the hole, touching it", Placed(HIGH, {0, 0, -1}), std::nullopt},
      {"inside the hole, 2E-6 too long", Placed(HIGH, {0, 0, -1}, 2 * kTiny),
       std::pair{CENTER, HIGH}},
      {"upright on CENTER", Placed(HIGH, {0.125L, 0, -0.375L, 90, 0, 0}), std::nullopt},
      {"upright, sunk in by 1E-6", Placed(HIGH, {0.125L, 0, -0.375L - kTiny, 90, 0, 0}),
       std::pair{CENTER, HIGH}},
      {"upright through the hole, touching its sides", Placed(HIGH, {0, 0, -1, 90, 0, 0}),
       std::nullopt},
      {"upright through the hole and a side", Placed(HIGH, {0.125L, 0, -1, 90, 0, 0}),
       std::pair{CENTER, HIGH}},
      {"LOW on HIGH", Placed(LOW, {0, 0, 2}), std::pair{LOW, HIGH}},
      {"LOW turned 180 degrees in place", Placed(LOW, {0, 0, 0, 0, 180, 0}), std::nullopt},
  };
  const CoilSystem s = Coils();
  for (const MeetCase& c : cases) {
    const auto got = analysis::CoilsThatMeet(s, c.errors);
    ASSERT_EQ(got.has_value(), c.meet.has_value()) << c.name;
    if (got) {
      EXPECT_EQ(got->first, c.meet->first) << c.name;
      EXPECT_EQ(got->second, c.meet->second) << c.name;
    }
  }
  EXPECT_EQ(analysis::MeetingCoilsRefusal(s, Placed(LOW, {0, 0, 2})),
            "the coils LOW and HIGH meet: their windings as placed share volume");
}

struct PointCase {
  const char* name;
  CoilsAsBuilt errors;
  FieldModel model;
  Vector3 point;
  std::optional<CoilIndex> through;
};

TEST(CoilContact, PointOnAFilamentOrOff) {
  // CENTER's mean turn: |x| = 0.5 for |y| <= 0.625 and |y| = 0.625 for |x| <= 0.5, at z = 0.
  // The rounding allowance there is 1024 epsilons of 0.625: 2^-53 * 0.625 = 6.9E-17 m.
  const FieldModel thin;
  const FieldModel odd{true, 3, 3};   // a node at the middle: a filament on the mean turn
  const FieldModel even{true, 2, 2};  // no node there
  // CENTER's 2 x 2 filaments: 2-point Gauss-Legendre nodes at -+1/sqrt(3) of the half
  // thickness 0.125 and of the half height 0.125, so 0.5 -+ k and 0.625 -+ k wide, at -+k.
  const long double k = 0.125L / std::sqrt(3.0L);
  const PointCase cases[] = {
      {"centre on CENTER's side", Placed(CENTER, {0.5L, 0, 0}), thin, {0, 0, 0}, CENTER},
      {"centre 9E-13 off it",
       Placed(CENTER, {0.5L + 0x1p-40L, 0, 0}),
       thin,
       {0, 0, 0},
       std::nullopt},
      {"on a side", {}, thin, {-0.5L, 0.3L, 0}, CENTER},
      {"7E-18 beside it", {}, thin, {0.5L + 0x1p-57L, 0.3L, 0}, CENTER},
      {"7E-18 above it", {}, thin, {0.5L, -0.3L, 0x1p-57L}, CENTER},
      {"9E-16 beside it", {}, thin, {0.5L + 0x1p-50L, 0.3L, 0}, std::nullopt},
      {"9E-16 above it", {}, thin, {0.5L, 0.3L, 0x1p-50L}, std::nullopt},
      {"at a corner", {}, thin, {0.5L, -0.625L, 0}, CENTER},
      {"on a side's line past the corner", {}, thin, {0.5L, 0.7L, 0}, std::nullopt},
      {"on HIGH's side, HIGH upright",
       Placed(HIGH, {0, 0, -1, 90, 0, 0}),
       thin,
       {0.3125L, 0, 0.25L},
       HIGH},
      {"centre on the middle filament", Placed(CENTER, {0.5L, 0, 0}), odd, {0, 0, 0}, CENTER},
      {"centre between filaments", Placed(CENTER, {0.5L, 0, 0}), even, {0, 0, 0}, std::nullopt},
      {"on an outer filament of the winding", {}, even, {0.5L + k, 0.3L, -k}, CENTER},
      {"between the winding's layers", {}, even, {0.5L + k, 0.3L, 0}, std::nullopt},
      {"past an inner filament's corner", {}, even, {0.5L - k, 0.655L - k, k}, std::nullopt},
  };
  const CoilSystem s = Coils();
  for (const PointCase& c : cases) {
    const FilamentGeometry filaments(s, c.errors, c.model);
    EXPECT_EQ(filaments.CoilThrough(c.point), c.through) << c.name;
  }
  EXPECT_EQ(
      analysis::SingularCentreRefusal(FilamentGeometry(s, Placed(CENTER, {0.5L, 0, 0}), thin)),
      "the field is singular at the centre (0, 0, 0) m: a filament of CENTER passes "
      "through it");
}

TEST(CoilContact, TheFirstPointOfATableOnAFilament) {
  // 0.25, 0.375, 0.5, 0.625, 0.75 along X: the third is on CENTER's side, the fifth beyond all.
  const CoilSystem s = Coils();
  const FilamentGeometry filaments(s, {}, FieldModel{});
  const analysis::TablePoints line = analysis::SamplePoints::Line({0.25L, 0, 0}, {0.75L, 0, 0}, 5);
  EXPECT_EQ(analysis::SingularPointsRefusal(filaments, line),
            "the field is singular at point 3 (0.5, 0, 0) m: a filament of CENTER passes "
            "through it");
  const analysis::TablePoints off =
      analysis::SamplePoints::Line({0.25L, 0.1L, 0.01L}, {0.75L, 0.1L, 0.01L}, 5);
  EXPECT_EQ(analysis::SingularPointsRefusal(filaments, off), std::nullopt);
}

TEST(CoilContact, ForcesThatDoNotSettleAreRefused) {
  // HIGH upright, shifted by 0.1875 along X and 0.1 up: its mean turn's side at x = 0.5 crosses
  // CENTER's at (0.5, 0, 0), 0.1 below its middle, where the field of CENTER's side grows as
  // 1 / |z| and its integral along HIGH's side diverges; no rule settles it.
  const CoilSystem s = Coils();
  const CoilsAsBuilt crossing = Placed(HIGH, {0.1875L, 0, -0.9L, 90, 0, 0});
  EXPECT_EQ(FilamentGeometry(s, crossing, FieldModel{}).CoilThrough({0.5L, 0, 0}), CENTER);
  const analysis::ForceResult crossed =
      analysis::CoilForces(analysis::PlacedSource(s, crossing, FieldModel{}));
  const std::optional<std::string> refusal = analysis::UnsettledForcesRefusal(crossed);
  ASSERT_TRUE(refusal.has_value())
      << "relative error " << static_cast<double>(crossed.relativeError);
  EXPECT_EQ(refusal->rfind("the forces do not settle", 0), 0u) << *refusal;
  // Apart, the rule settles to 1E-12 and the figures stand.
  const analysis::PlacedSource apart(s, {}, FieldModel{});
  EXPECT_EQ(analysis::UnsettledForcesRefusal(analysis::CoilForces(apart)), std::nullopt);
}

}  // namespace
}  // namespace tessavar
