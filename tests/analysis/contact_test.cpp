// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Where the geometry leaves no figure: coils whose windings share volume, a point on a filament.
// The windings and placements are binary fractions, so every contact below is exact and its
// expectation worked out by hand from the frames' extents.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/coupling/forces.h"
#include "analysis/field/coil_contact.h"
#include "analysis/field/placed_source.h"
#include "analysis/system/system_of_design.h"
#include "analysis/system/system_source.h"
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
  std::optional<std::string> through;  // the coil's label
};

// How a refusal names the coil with a filament through p, or nothing.
std::optional<std::string> LabelThrough(const FilamentGeometry& filaments, const Vector3& p) {
  if (const std::optional<std::size_t> coil = filaments.CoilThrough(p))
    return filaments.CoilLabel(*coil);
  return std::nullopt;
}

// The points on and off the filaments of Coils(), as placed.
std::vector<PointCase> PointCases() {
  // CENTER's mean turn: |x| = 0.5 for |y| <= 0.625 and |y| = 0.625 for |x| <= 0.5, at z = 0.
  // The rounding allowance there is 1024 epsilons of 0.625: 2^-53 * 0.625 = 6.9E-17 m.
  const FieldModel thin;
  const FieldModel odd{true, 3, 3};   // a node at the middle: a filament on the mean turn
  const FieldModel even{true, 2, 2};  // no node there
  // CENTER's 2 x 2 filaments: 2-point Gauss-Legendre nodes at -+1/sqrt(3) of the half
  // thickness 0.125 and of the half height 0.125, so 0.5 -+ k and 0.625 -+ k wide, at -+k.
  const long double k = 0.125L / std::sqrt(3.0L);
  const PointCase cases[] = {
      {"centre on CENTER's side", Placed(CENTER, {0.5L, 0, 0}), thin, {0, 0, 0}, "CENTER"},
      {"centre 9E-13 off it",
       Placed(CENTER, {0.5L + 0x1p-40L, 0, 0}),
       thin,
       {0, 0, 0},
       std::nullopt},
      {"on a side", {}, thin, {-0.5L, 0.3L, 0}, "CENTER"},
      {"7E-18 beside it", {}, thin, {0.5L + 0x1p-57L, 0.3L, 0}, "CENTER"},
      {"7E-18 above it", {}, thin, {0.5L, -0.3L, 0x1p-57L}, "CENTER"},
      {"9E-16 beside it", {}, thin, {0.5L + 0x1p-50L, 0.3L, 0}, std::nullopt},
      {"9E-16 above it", {}, thin, {0.5L, 0.3L, 0x1p-50L}, std::nullopt},
      {"at a corner", {}, thin, {0.5L, -0.625L, 0}, "CENTER"},
      {"on a side's line past the corner", {}, thin, {0.5L, 0.7L, 0}, std::nullopt},
      {"on HIGH's side, HIGH upright",
       Placed(HIGH, {0, 0, -1, 90, 0, 0}),
       thin,
       {0.3125L, 0, 0.25L},
       "HIGH"},
      {"centre on the middle filament", Placed(CENTER, {0.5L, 0, 0}), odd, {0, 0, 0}, "CENTER"},
      {"centre between filaments", Placed(CENTER, {0.5L, 0, 0}), even, {0, 0, 0}, std::nullopt},
      {"on an outer filament of the winding", {}, even, {0.5L + k, 0.3L, -k}, "CENTER"},
      {"between the winding's layers", {}, even, {0.5L + k, 0.3L, 0}, std::nullopt},
      {"past an inner filament's corner", {}, even, {0.5L - k, 0.655L - k, k}, std::nullopt},
  };
  return {std::begin(cases), std::end(cases)};
}

TEST(CoilContact, PointOnAFilamentOrOff) {
  const FieldModel thin;
  const CoilSystem s = Coils();
  for (const PointCase& c : PointCases()) {
    const FilamentGeometry filaments(s, c.errors, c.model);
    EXPECT_EQ(LabelThrough(filaments, c.point), c.through) << c.name;
  }
  EXPECT_EQ(
      analysis::SingularCentreRefusal(FilamentGeometry(s, Placed(CENTER, {0.5L, 0, 0}), thin)),
      "the field is singular at the centre (0, 0, 0) m: a filament of CENTER passes "
      "through it");
}

TEST(CoilContact, TheSystemOfADesignHasItsFilaments) {
  // The same coils through the system's source: each point on the same coil, named as a
  // system's coil.
  const CoilSystem s = Coils();
  const analysis::System system = analysis::SystemOfDesign(s);
  for (const PointCase& c : PointCases()) {
    const analysis::SystemSource source(system, c.model,
                                        {c.errors[LOW], c.errors[CENTER], c.errors[HIGH]});
    const std::optional<std::string> expected =
        c.through ? std::optional("coil '" + *c.through + "'") : std::nullopt;
    EXPECT_EQ(LabelThrough(FilamentGeometry(source), c.point), expected) << c.name;
  }
}

// A thin coil of a system: a x b about `centre`, in `pose`.
analysis::SystemCoil ThinCoil(const char* name, long double a, long double b, Vector3 centre,
                              analysis::CoilPose pose) {
  return {.name = name,
          .circuit = "I",
          .a = a,
          .b = b,
          .turns = 3,
          .centre = centre,
          .pose = pose,
          .winding = std::nullopt};
}

TEST(CoilContact, TheFilamentsOfASystemInAnyPose) {
  // X1 along x: its own X (a = 1) along y, its own Y (b = 0.5) along z, in the plane x = 0.3:
  // sides at z = +-0.25 for |y| <= 0.5 and at y = +-0.5 for |z| <= 0.25. R turned 90 degrees
  // about z: its a = 2 along y, its b = 1 along -x, at z = 1: sides at x = +-0.5 for |y| <= 1
  // and at y = +-1 for |x| <= 0.5.
  analysis::System system;
  system.circuits.push_back({"I", 1});
  system.coils = {ThinCoil("X1", 1, 0.5L, {0.3L, 0, 0}, {.axis = 'x'}),
                  ThinCoil("R", 2, 1, {0, 0, 1}, {.byAxis = false, .rotation = {0, 0, 90}})};
  const analysis::SystemSource source(system, FieldModel{});
  const FilamentGeometry filaments(source);
  const std::pair<Vector3, std::optional<std::string>> cases[] = {
      {{0.3L, 0.2L, 0.25L}, "coil 'X1'"},  {{0.3L, -0.5L, 0.1L}, "coil 'X1'"},
      {{0.3L, 0.2L, 0.26L}, std::nullopt}, {{0.3L + 0x1p-30L, 0.2L, 0.25L}, std::nullopt},
      {{0.25L, 0.2L, 0.3L}, std::nullopt},  // where X1 would be along z
      {{0.5L, 0.7L, 1}, "coil 'R'"},       {{-0.2L, -1, 1}, "coil 'R'"},
      {{1, 0.4L, 1}, std::nullopt},  // where R would be unturned
  };
  for (const auto& [point, through] : cases)
    EXPECT_EQ(LabelThrough(filaments, point), through)
        << point[0] << ", " << point[1] << ", " << point[2];
  const analysis::TablePoints line =
      analysis::SamplePoints::Line({0.3L, 0.2L, -0.25L}, {0.3L, 0.2L, 0.25L}, 3);
  EXPECT_EQ(analysis::SingularPointsRefusal(filaments, line),
            "the field is singular at point 1 (0.3, 0.2, -0.25) m: a filament of coil 'X1' passes "
            "through it");
}

TEST(CoilContact, TheFirstOfManyPointsOnASystemsFilament) {
  // Two upright coils, A about z = 0 and B about z = 1 (1 x 1): the test of heights passes over
  // the points off both layers and must not pass over B's. Then B along x (turned), in its
  // plane x = 1.
  analysis::System system;
  system.circuits.push_back({"I", 1});
  system.coils = {ThinCoil("A", 1, 1, {0, 0, 0}, {}), ThinCoil("B", 1, 1, {0, 0, 1}, {})};
  const double upright[] = {0, 0, 0.5, 0.25, 0, 1, 0.5, 0.25, 1, 0.5, 0, 0};
  const auto first =
      FilamentGeometry(analysis::SystemSource(system, FieldModel{})).FirstThrough(upright, 4);
  EXPECT_EQ(first, (std::pair<std::int64_t, std::size_t>(2, 1)));
  // More coils than a design's: the layers of the last one count too.
  analysis::System four = system;
  four.coils.push_back(ThinCoil("C", 1, 1, {0, 0, 2}, {}));
  four.coils.push_back(ThinCoil("D", 1, 1, {0, 0, 3}, {}));
  const double onD[] = {0, 0, 0.5, 0.25, 0.25, 2, -0.5, 0.25, 3};
  EXPECT_EQ(FilamentGeometry(analysis::SystemSource(four, FieldModel{})).FirstThrough(onD, 3),
            (std::pair<std::int64_t, std::size_t>(2, 3)));
  system.coils[1] = ThinCoil("B", 1, 1, {1, 0, 0}, {.axis = 'x'});
  const long double turned[] = {0, 0, 0.5L, 1, 0.5L, 0.25L, 0.5L, 0, 0};
  EXPECT_EQ(FilamentGeometry(analysis::SystemSource(system, FieldModel{})).FirstThrough(turned, 3),
            (std::pair<std::int64_t, std::size_t>(1, 1)));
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
  EXPECT_EQ(LabelThrough(FilamentGeometry(s, crossing, FieldModel{}), {0.5L, 0, 0}), "CENTER");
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
