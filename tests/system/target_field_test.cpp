// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Driving a system's circuits to a field vector at the centre: reached exactly by a cage of three
// independent axes, by least squares (and said so) when the circuits span too little.
#include <gtest/gtest.h>

#include "analysis/system/system_source.h"
#include "analysis/system/target_field.h"

namespace tessavar::analysis {
namespace {

// A pair of square coils along `axis`, side d, on circuit `circuit`.
void AddPair(System& system, const std::string& circuit, char axis, long double d, int turns) {
  const int along = axis == 'x' ? 0 : axis == 'y' ? 1 : 2;
  for (int sign : {-1, 1}) {
    SystemCoil c{.name = circuit + (sign < 0 ? "1" : "2"),
                 .circuit = circuit,
                 .a = d,
                 .b = d,
                 .turns = static_cast<long double>(turns),
                 .pose = {.axis = axis}};
    c.centre[along] = sign * 0.2722L * d;
    system.coils.push_back(c);
  }
}

TEST(DriveToField, ACageReachesAnyVectorExactly) {
  System cage;
  cage.circuits = {{"Z", 0}, {"X", 0}, {"Y", 0}};
  AddPair(cage, "Z", 'z', 1.0L, 20);
  AddPair(cage, "X", 'x', 1.06L, 25);
  AddPair(cage, "Y", 'y', 1.03L, 22);
  const Vector3 target = {12E-6L, -30E-6L, 45E-6L};
  const TargetDrive drive = DriveToField(cage, FieldModel{}, target);
  EXPECT_TRUE(drive.exact);
  const System driven = WithCurrents(cage, drive.currents);
  const Vector3 b = SystemSource(driven, FieldModel{}).At(0, 0, 0);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(b[i], target[i], 1E-15L * Norm(target));
  // Each axis drives its own component: Z's current carries the sign of Bz, X's of Bx.
  EXPECT_GT(drive.currents[0], 0);
  EXPECT_GT(drive.currents[1], 0);
  EXPECT_LT(drive.currents[2], 0);
}

TEST(DriveToField, CircuitsThatSpanTooLittleGetTheLeastSquaresCurrents) {
  System z;
  z.circuits = {{"Z", 1}};
  AddPair(z, "Z", 'z', 0.8L, 10);
  const Vector3 target = {5E-6L, 0, 40E-6L};
  const TargetDrive drive = DriveToField(z, FieldModel{}, target);
  EXPECT_FALSE(drive.exact);
  // One circuit: I = (t . b) / |b|^2, by hand from its field per ampere.
  const Vector3 b = SystemSource(z, FieldModel{}).CircuitFieldPerAmpere(0, {0, 0, 0});
  EXPECT_NEAR(drive.currents[0], Dot(target, b) / Dot(b, b), 1E-15L * drive.currents[0]);
  EXPECT_NEAR(drive.reached[2], 40E-6L, 1E-18L);
  EXPECT_NEAR(drive.reached[0], 0, 1E-20L);

  // Two circuits of the same axis: the currents of least norm share the field by their strength.
  System twin = z;
  twin.circuits.push_back({"W", 0});
  twin.coils[1].circuit = "W";
  const TargetDrive shared = DriveToField(twin, FieldModel{}, {0, 0, 40E-6L});
  EXPECT_TRUE(shared.exact);
  EXPECT_NEAR(shared.currents[0], shared.currents[1], 1E-12L * shared.currents[0]);

  System off = z;
  off.coils[0].turns = 0;
  off.coils[1].turns = 0;
  EXPECT_THROW(DriveToField(off, FieldModel{}, target), std::invalid_argument);
}

}  // namespace
}  // namespace tessavar::analysis
