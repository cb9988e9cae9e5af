// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The budget of a system's circuits: a three-coil design's system costs what the window's own
// formulas (ComputeWinding) reckon for the design; several circuits are each their own coils'.
#include "analysis/system/system_budget.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/coupling/inductance.h"
#include "analysis/system/system_of_design.h"
#include "calc/winding.h"

namespace tessavar::analysis {
namespace {

// The deviation as a fraction of the expected value, without its sign: 1.01 against 1 gives 0.01.
// expected must not be 0.
long double Relative(long double actual, long double expected) {
  return std::fabs(actual - expected) / std::fabs(expected);
}

// An unequal design, computed by the window's formulas.
CoilSystem ComputedDesign() {
  CoilSystem s;
  // One value per coil, indexed by its slot. No two coils share a size, so a mix-up of coils would
  // change the sums.
  const long double a1[] = {0.50L, 0.60L, 0.48L}, a2[] = {0.54L, 0.66L, 0.53L},
                    b2[] = {0.61L, 0.70L, 0.58L}, H[] = {0.04L, 0.05L, 0.03L},
                    D[] = {0.0012L, 0.001L, 0.0009L}, z[] = {-0.26L, 0, 0.29L};
  for (CoilIndex k : kCoils) {
    const std::size_t i = CoilSlot(k);
    s.a1[k] = a1[i];
    s.a2[k] = a2[i];
    s.b2[k] = b2[i];
    s.H[k] = H[i];
    s.D[k] = D[i];
    // Slots 0, 1 and 2 give 0.55, 0.65 and 0.75; the next two lines step likewise, Ro downwards
    // from 8890 to 8690.
    s.Lambda[k] = 0.55L + 0.1L * i;
    s.Roe[k] = 1.72E-8L + 1E-9L * i;
    s.Ro[k] = 8890 - 100 * i;
    s.zCoil(k) = z[i];
  }
  // Set before ComputeWinding, which with skCurrent starts from the current and derives the
  // voltage.
  s.I = 2.3L;
  ComputeWinding(s, skCurrent);
  return s;
}

TEST(SystemBudget, ADesignsSystemCostsWhatTheWindowReckons) {
  const CoilSystem s = ComputedDesign();
  const SystemBudgetReport r = ReportSystemBudget(SystemOfDesign(s));
  ASSERT_EQ(r.circuits.size(), 1u);
  const CircuitBudget& c = r.circuits[0];
  EXPECT_EQ(c.name, "I");
  // Compared exactly, since the current is passed on and not recalculated; the figures below come
  // by two routes that round differently.
  EXPECT_EQ(c.current, s.I);
  // The window's R, P, U and m by their own formulas (of the packing factor, not the turns).
  EXPECT_LT(Relative(c.resistance, s.R), 1E-15L);
  EXPECT_LT(Relative(c.power, s.P), 1E-15L);
  EXPECT_LT(Relative(c.voltage, s.U), 1E-15L);
  EXPECT_LT(Relative(c.mass, s.m), 1E-15L);
  long double length = 0;
  for (CoilIndex k : kCoils)
    length += s.N[k] * 2 * (s.a1[k] + s.b2[k]);  // the mean perimeter is 2 (a1 + b2)
  EXPECT_LT(Relative(c.wireLength, length), 1E-15L);
  const DriveFigures drive = DriveFiguresOf(s, CoilInductances(s));
  EXPECT_LT(Relative(c.inductance, drive.inductance), 1E-15L);
  EXPECT_LT(Relative(c.timeConstant, drive.timeConstant), 1E-15L);
}

TEST(SystemBudget, EachCircuitCostsItsOwnCoilsWhicheverWayTheyAreWound) {
  const CoilWinding w{0.01L, 0.012L, 0.0008L, 1.72E-8L, 8890};
  // Z1 and Z2 share a circuit but stand apart in the list, with X1 between them, so coils must be
  // gathered by circuit name and not by position.
  System system{{{"Z", 1.5L}, {"X", -0.4L}, {"idle", 0}},
                {SystemCoil{.name = "Z1",
                            .circuit = "Z",
                            .a = 1,
                            .b = 0.9L,
                            .turns = 26,
                            .centre = {0, 0, -0.3L},
                            .winding = w},
                 SystemCoil{.name = "X1",
                            .circuit = "X",
                            .a = 1.1L,
                            .b = 1.05L,
                            .turns = 31,
                            .centre = {0.3L, 0, 0},
                            .pose = {.axis = 'x'},
                            .winding = w},
                 SystemCoil{.name = "Z2",
                            .circuit = "Z",
                            .a = 0.95L,
                            .b = 0.9L,
                            .turns = -11,
                            .centre = {0, 0, 0.3L},
                            .winding = w}}};
  const SystemBudgetReport r = ReportSystemBudget(system);
  ASSERT_EQ(r.circuits.size(), 3u);
  // The wire's area, pi d^2 / 4, about 5.03E-7. The shortened pi matters: the full constant
  // differs by about 1.7E-8 of its value, far outside the 1E-17 allowed below.
  const long double section = 3.1415926L * 0.0008L * 0.0008L / 4;
  // The mean perimeters are 2 (1 + 0.9) = 3.8 and 2 (0.95 + 0.9) = 3.7, which gives 98.8 + 40.7 =
  // 139.5 m. The -11 turns of Z2 count by their magnitude: winding the other way still uses wire.
  const long double lengthZ = 26 * 3.8L + 11 * 3.7L;
  const CircuitBudget& z = r.circuits[0];
  EXPECT_LT(Relative(z.wireLength, lengthZ), 1E-17L);
  EXPECT_LT(Relative(z.resistance, 1.72E-8L * lengthZ / section), 1E-17L);
  EXPECT_LT(Relative(z.voltage, 1.5L * z.resistance), 1E-18L);
  // 2.25 is the current of 1.5 squared.
  EXPECT_LT(Relative(z.power, 2.25L * z.resistance), 1E-18L);
  EXPECT_LT(Relative(z.mass, 8890 * lengthZ * section), 1E-17L);
  EXPECT_LT(Relative(z.timeConstant, z.inductance / z.resistance), 1E-18L);
  // The voltage keeps the sign of the circuit's current, here -0.4.
  EXPECT_LT(r.circuits[1].voltage, 0);
  // A circuit without coils costs nothing.
  EXPECT_EQ(r.circuits[2].resistance, 0);
  EXPECT_EQ(r.circuits[2].wireLength, 0);

  // Taken away only after the first report, which needed it; the same system must now be refused,
  // with the coil named.
  system.coils[2].winding.reset();
  try {
    ReportSystemBudget(system);
    ADD_FAILURE() << "no refusal";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "the coil 'Z2' has no winding: its wire's length, resistance and mass need one");
  }
}

}  // namespace
}  // namespace tessavar::analysis
