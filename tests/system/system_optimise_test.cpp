// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The optimiser of a system: a four-coil set of thin loops finds a ball at least as large as its
// start near the layout that nulls the field's low derivatives; the pairs are found by their
// mirror images; coils of other axes that pass through a coil's opening are clear of it, and
// what it cannot take is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/region/uniformity.h"
#include "analysis/study/optimise.h"
#include "analysis/study/system_optimise.h"
#include "analysis/system/system_contact.h"
#include "analysis/system/system_source.h"

namespace tessavar::analysis {
namespace {

SystemCoil Loop(const char* name, const char* circuit, long double side, long double turns,
                Vector3 centre, char axis = 'z') {
  SystemCoil coil;
  coil.name = name;
  coil.circuit = circuit;
  coil.a = coil.b = side;
  coil.turns = turns;
  coil.centre = centre;
  coil.pose.axis = axis;
  return coil;
}

// The four-coil layout of side 1 m: +-0.1281 and +-0.5055 m, 26:11 turns, in the file's order
// from -Z to +Z.
System FourCoilSet() {
  System s;
  s.circuits = {{"Z", 1.0L}};
  s.coils = {Loop("Z1", "Z", 1, 26, {0, 0, -0.5055L}), Loop("Z2", "Z", 1, 11, {0, 0, -0.1281L}),
             Loop("Z3", "Z", 1, 11, {0, 0, 0.1281L}), Loop("Z4", "Z", 1, 26, {0, 0, 0.5055L})};
  return s;
}

long double Ball(const System& s) {
  return FindUniformRegion(SystemSource(s, FieldModel{}), 1E-3L, s.LargestSide()).ballRadius;
}

TEST(SystemPairs, AreTheMirrorImagesOfEachCircuit) {
  System s = FourCoilSet();
  s.circuits.push_back({"X", 0.5L});
  s.coils.push_back(Loop("X1", "X", 0.9L, 5, {-0.3L, 0, 0}, 'x'));
  s.coils.push_back(Loop("X2", "X", 0.9L, 5, {0.3L, 0, 0}, 'x'));
  s.coils.push_back(Loop("X0", "X", 0.9L, 3, {0, 0, 0}, 'x'));
  s.coils.push_back(Loop("X3", "X", 0.9L, 6, {0.4L, 0, 0}, 'x'));
  s.coils.push_back(Loop("X4", "X", 0.9L, 6, {-0.4L, 0.1L, 0}, 'x'));  // off X3's line: no pair
  const std::vector<CircuitPairs> pairs = SymmetricPairsOf(s);
  ASSERT_EQ(pairs.size(), 2u);
  ASSERT_EQ(pairs[0].pairs.size(), 2u);
  EXPECT_EQ(pairs[0].pairs[0].first, 2u);  // Z3 on the +Z side, innermost
  EXPECT_EQ(pairs[0].pairs[0].second, 1u);
  EXPECT_NEAR(pairs[0].pairs[0].distance, 0.1281L, 1E-18L);
  EXPECT_EQ(pairs[0].pairs[1].first, 3u);
  EXPECT_FALSE(pairs[0].centreCoil);
  ASSERT_EQ(pairs[1].pairs.size(), 1u);
  EXPECT_EQ(pairs[1].pairs[0].first, 5u);
  ASSERT_TRUE(pairs[1].centreCoil);
  EXPECT_EQ(*pairs[1].centreCoil, 6u);
}

TEST(SystemClearance, CoilsOfOtherAxesThroughTheOpeningAreClear) {
  System s = FourCoilSet();
  s.circuits.push_back({"X", 0});
  // An X pair 3 % smaller, inside the Z set: its sides pass through the Z coils' openings, its
  // windings 5 mm inside theirs.
  s.coils.push_back(Loop("X1", "X", 0.97L, 10, {-0.48L, 0, 0}, 'x'));
  s.coils.push_back(Loop("X2", "X", 0.97L, 10, {0.48L, 0, 0}, 'x'));
  for (SystemCoil& c : s.coils)
    c.winding = CoilWinding{0.01L, 0.01L, 0.001L, 1.72E-8L, 8890};
  EXPECT_FALSE(MeetingSystemCoilsRefusal(s));
  // Moved out to the Z coils' sides, the X coils run through their windings.
  s.coils[4].centre.x = -0.5L;
  const auto meet = MeetingSystemCoilsRefusal(s);
  ASSERT_TRUE(meet);
  EXPECT_NE(meet->find("X1"), std::string::npos) << *meet;
  // Two windings 1 cm high closer than 1 cm along their axis meet.
  System pair = FourCoilSet();
  for (SystemCoil& c : pair.coils)
    c.winding = CoilWinding{0.01L, 0.01L, 0.001L, 1.72E-8L, 8890};
  pair.coils[2].centre.z = -0.1181L + 0.0005L;
  EXPECT_FALSE(MeetingSystemCoilsRefusal(pair));
  pair.coils[2].centre.z = -0.1181L - 0.0005L;
  EXPECT_TRUE(MeetingSystemCoilsRefusal(pair));
}

TEST(SystemOptimise, AFourCoilSetOfThinLoopsKeepsNearItsLayoutWithALargerBall) {
  const System start = FourCoilSet();
  SystemOptimiseRequest request;
  request.evaluations = 120;
  const SystemOptimiseResult r = OptimiseSystem(start, request);
  EXPECT_EQ(r.startValue, Ball(start));
  EXPECT_GE(r.optimumValue, r.startValue);
  EXPECT_EQ(r.optimumValue, Ball(r.optimum));  // the optimum's ball is the one reported
  EXPECT_LE(r.evaluations, 120);
  // Still a mirror-image set near the layout of side 1 m.
  for (const auto& [k, z] : {std::pair{0, -0.5055L}, {1, -0.1281L}, {2, 0.1281L}, {3, 0.5055L}})
    EXPECT_NEAR(r.optimum.coils[k].centre.z, z, 5E-3L) << k;
  EXPECT_EQ(r.optimum.coils[0].centre.z, -r.optimum.coils[3].centre.z);
  EXPECT_EQ(r.optimum.coils[0].turns, r.optimum.coils[3].turns);
  EXPECT_EQ(r.optimum.coils[1].turns, 11);  // the reference pair keeps its turns
  EXPECT_NEAR(r.optimum.coils[0].turns / 11, 2.361L, 0.1L);
  EXPECT_FALSE(MeetingSystemCoilsRefusal(r.optimum));
  ASSERT_EQ(r.variables.size(), 3u);
  EXPECT_EQ(r.variables[0].name, "Z2,Z3 distance");
  EXPECT_EQ(r.variables[2].name, "Z1,Z4 turns ratio");
}

TEST(SystemOptimise, StopsWhenAsked) {
  SystemOptimiseRequest request;
  int asked = 0;
  request.stop = [&asked] { return ++asked > 2000; };
  EXPECT_THROW(OptimiseSystem(FourCoilSet(), request), Stopped);
}

TEST(SystemOptimise, RefusesWhatItCannotTake) {
  System meet = FourCoilSet();
  for (SystemCoil& c : meet.coils)
    c.winding = CoilWinding{0.01L, 0.01L, 0.001L, 1.72E-8L, 8890};
  meet.coils[1].centre.z = -0.5L;
  System single = FourCoilSet();
  single.coils = {Loop("C", "Z", 1, 10, {0, 0, 0})};
  System off = FourCoilSet();
  off.circuits[0].current = 0;
  const struct {
    const char* name;
    System system;
    long double tolerance;
    const char* reason;
  } cases[] = {{"ZeroTolerance", FourCoilSet(), 0, "tolerance"},
               {"CoilsMeet", meet, 1E-3L, "Z1 and Z2 meet"},
               {"NothingToVary", single, 1E-3L, "nothing to vary"},
               {"NoCurrent", off, 1E-3L, "field at the centre"}};
  for (const auto& c : cases) {
    SystemOptimiseRequest request;
    request.tolerance = c.tolerance;
    try {
      OptimiseSystem(c.system, request);
      ADD_FAILURE() << c.name << " was taken";
    } catch (const OptimiseInputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace tessavar::analysis
