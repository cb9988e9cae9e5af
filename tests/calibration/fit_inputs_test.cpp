// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// What a calibration is given: the kinds of free parameters and their lists, the parameters of
// a system in their order with their units and scales, the system the values make (its field
// by Biot-Savart against the built system's, coils by axis turned into poses by rotation), and
// the campaigns refused with the set and point they name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/calibration/campaign_fixtures.h"

namespace tessavar::testing {
namespace {

using analysis::CampaignError;
using analysis::FreeParameterError;
using analysis::FreeParameters;
using analysis::ParseFreeKinds;

// The words of a list may come in another order than the struct's members:
// "gradient,turns,shift,current" must set the same four flags as if they were written in
// declaration order. Each case compares the complete FreeKinds, not just the flags its text names.
TEST(ParseFreeKinds, ReadsEveryKindOfACommaList) {
  struct Case {
    const char* text;
    FreeKinds kinds;
  };
  const Case cases[] = {
      {"place", {.place = true}},
      {"shift", {.shift = true}},
      {"turns", {.turns = true}},
      {"current", {.current = true}},
      {"background", {.background = true}},
      {"gradient", {.gradient = true}},
      {"place,background", {.place = true, .background = true}},
      {"gradient,turns,shift,current",
       {.shift = true, .turns = true, .current = true, .gradient = true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseFreeKinds(c.text), c.kinds) << c.text;
}

TEST(ParseFreeKinds, RefusesAnEmptyListAndUnknownKindsQuotingThemAndListingTheKinds) {
  // Beside the unknown words, the list holds near misses a lenient parser would let through: an
  // empty item at the end, the start or the middle, a capital letter, a semicolon for the comma
  // and a leading space. Items are thus matched exactly, without trimming or folding of case.
  for (const char* text : {"", "bogus", "place,", ",place", "place,,shift", "Place", "place;shift",
                           " place", "rotation"}) {
    try {
      ParseFreeKinds(text);
      // Reached when nothing was thrown. The failure is not fatal, so the remaining texts are
      // still tried; an exception of another type is not caught here and fails the test.
      ADD_FAILURE() << "'" << text << "' was accepted";
    } catch (const FreeParameterError& e) {
      const std::string what = e.what();
      if (*text)
        EXPECT_NE(what.find(std::string("'") + text + "'"), std::string::npos) << what;
      for (const char* kind : {"place", "shift", "turns", "current", "background", "gradient"})
        EXPECT_NE(what.find(kind), std::string::npos) << what;
    }
  }
}

// The shared system of the tests below, which rely on its order: circuits Z, X, Y have indices 0,
// 1, 2 and coils Z1, Xa, Ya, R have 0 to 3. Circuit X feeds two coils, Xa and R, and R alone is
// posed by rotation instead of by axis. Adding a coil, reordering or changing a side means
// revising the indices, scales and parameter counts expected below, such as the 1.3 m of Z1 that
// sets the gradient's scale.
System ThreeCircuits() {
  System s;
  s.circuits = {{"Z", 1}, {"X", -2}, {"Y", 0.5L}};
  s.coils = {
      SystemCoil{
          .name = "Z1", .circuit = "Z", .a = 0.9L, .b = 1.3L, .turns = 10, .centre = {0, 0, -0.3L}},
      SystemCoil{.name = "Xa",
                 .circuit = "X",
                 .a = 1.1L,
                 .b = 0.7L,
                 .turns = -20,
                 .centre = {-0.4L, 0.02L, 0},
                 .pose = {.axis = 'x'}},
      SystemCoil{.name = "Ya",
                 .circuit = "Y",
                 .a = 0.6L,
                 .b = 0.8L,
                 .turns = 7,
                 .centre = {0.01L, 0.35L, -0.02L},
                 .pose = {.axis = 'y'}},
      SystemCoil{.name = "R",
                 .circuit = "X",
                 .a = 0.5L,
                 .b = 0.4L,
                 .turns = 3,
                 .centre = {0.1L, -0.2L, 0.3L},
                 .pose = {.byAxis = false, .rotation = {20, -35, 110}}}};
  return s;
}

// Each chosen coil takes seven places: three shifts, three turns and its turns factor. Z1 thus
// fills 0 to 6 and Ya 7 to 13, the currents follow at 14 to 16, the background at 17 to 19 and the
// gradient at 20 to 24. The currents of all three circuits are listed although the chosen coils
// sit on Z and Y alone.
TEST(FreeParameters, ListsEachCoilsPlaceAndTurnsThenTheCurrentsBackgroundAndGradient) {
  const System s = ThreeCircuits();
  const auto p = FreeParameters(
      s, {.place = true, .turns = true, .current = true, .background = true, .gradient = true},
      {"Ya", "Z1"}, 3E-5L);
  // The coils in the system's order, whatever the order named.
  const std::vector<std::string> labels = {
      "Z1.dx",        "Z1.dy",        "Z1.dz",         "Z1.rx",         "Z1.ry",
      "Z1.rz",        "Z1.turns",     "Ya.dx",         "Ya.dy",         "Ya.dz",
      "Ya.rx",        "Ya.ry",        "Ya.rz",         "Ya.turns",      "Z.current",
      "X.current",    "Y.current",    "background.Bx", "background.By", "background.Bz",
      "gradient.Gxx", "gradient.Gxy", "gradient.Gxz",  "gradient.Gyy",  "gradient.Gyz"};
  ASSERT_EQ(p.size(), labels.size());
  for (std::size_t k = 0; k < p.size(); ++k)
    EXPECT_EQ(p[k].Label(), labels[k]);
  // `at` is the place in the parameter list, while `index` is the owner's place in the system: Ya
  // comes second in the list but keeps coil index 2. `axis` runs from 0 to 2 for vectors and from
  // 0 to 4 over the gradient's components, and is 0 for the factors.
  struct Expected {
    std::size_t at;
    FitParameterKind kind;
    const char* unit;
    std::size_t index;
    int axis;
    long double nominal, scale;
  };
  // Deviations have nominal 0 and factors nominal 1. A shift's scale is its coil's longer side,
  // 1.3 m for Z1 (0.9 by 1.3) and 0.8 m for Ya (0.6 by 0.8). The background's scale is the field
  // passed in, 3E-5 T, and the gradient's is that over the 1.3 m side, about 2.3E-5 T/m.
  const Expected expected[] = {
      {0, FitParameterKind::kShift, "m", 0, 0, 0, 1.3L},
      {2, FitParameterKind::kShift, "m", 0, 2, 0, 1.3L},
      {4, FitParameterKind::kTurn, "deg", 0, 1, 0, 90},
      {6, FitParameterKind::kTurns, "1", 0, 0, 1, 1},
      {8, FitParameterKind::kShift, "m", 2, 1, 0, 0.8L},
      {12, FitParameterKind::kTurn, "deg", 2, 2, 0, 90},
      {13, FitParameterKind::kTurns, "1", 2, 0, 1, 1},
      {15, FitParameterKind::kCurrent, "1", 1, 0, 1, 1},
      {16, FitParameterKind::kCurrent, "1", 2, 0, 1, 1},
      {19, FitParameterKind::kBackground, "T", 0, 2, 0, 3E-5L},
      {21, FitParameterKind::kGradient, "T/m", 0, 1, 0, 3E-5L / 1.3L},
      {24, FitParameterKind::kGradient, "T/m", 0, 4, 0, 3E-5L / 1.3L},
  };
  for (const Expected& e : expected) {
    const FitParameter& q = p[e.at];
    EXPECT_EQ(q.kind, e.kind) << labels[e.at];
    EXPECT_EQ(q.unit, e.unit) << labels[e.at];
    EXPECT_EQ(q.index, e.index) << labels[e.at];
    EXPECT_EQ(q.axis, e.axis) << labels[e.at];
    EXPECT_EQ(q.nominal, e.nominal) << labels[e.at];
    // Relative tolerance, since the gradient's scale is a quotient that may round differently; the
    // nominal values 0 and 1 are exact and compared as such.
    EXPECT_NEAR(q.scale, e.scale, 1E-15L * e.scale) << labels[e.at];
  }

  // shift: no turns; every coil when none is named.
  const auto shifts = FreeParameters(s, {.shift = true}, {}, 1E-5L);
  // Four coils with three shifts each: Xa, coil 1, starts at 3 and R, coil 3, ends at 11.
  ASSERT_EQ(shifts.size(), 12u);
  EXPECT_EQ(shifts[3].Label(), "Xa.dx");
  EXPECT_EQ(shifts[11].Label(), "R.dz");
  EXPECT_EQ(shifts[11].index, 3u);
}

TEST(FreeParameters, RefusesUnknownCoilsAndNothingFree) {
  const System s = ThreeCircuits();
  try {
    // A known name beside the unknown one, so a single bad entry must refuse the list. The message
    // has to quote it and offer the names of the system's coils.
    FreeParameters(s, {.place = true}, {"Z1", "Q7"}, 1E-5L);
    ADD_FAILURE() << "an unknown coil was accepted";
  } catch (const FreeParameterError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("'Q7'"), std::string::npos) << what;
    for (const char* name : {"Z1", "Xa", "Ya", "R"})
      EXPECT_NE(what.find(name), std::string::npos) << what;
  }
  EXPECT_THROW(FreeParameters(s, {}, {}, 1E-5L), FreeParameterError);
  // A coil named twice is refused instead of being merged or given two sets of parameters.
  EXPECT_THROW(FreeParameters(s, {.turns = true}, {"Xa", "Xa"}, 1E-5L), FreeParameterError);
  // A system without coils has nothing to place.
  EXPECT_THROW(FreeParameters(System{{{"Z", 1}}, {}}, {.place = true}, {}, 1E-5L),
               FreeParameterError);
}

// Values for every parameter of ThreeCircuits() with place, turns and current free.
BuiltSystem BuiltThreeCircuits() {
  BuiltSystem b{.nominal = ThreeCircuits()};
  // Each entry holds the shift in metres, the turn in degrees and the factor on the turns, in the
  // order of the system's coils. Every coil is turned about at least one axis, which the pose
  // check in the next test depends on.
  b.coils = {{{1E-3L, -2E-3L, 0.5E-3L}, {0.4L, -0.3L, 0.2L}, 1.01L},
             {{-0.7E-3L, 0.3E-3L, 1.2E-3L}, {-0.5L, 0.6L, 0.35L}, 0.98L},
             {{0.2E-3L, 0.9E-3L, -1.1E-3L}, {0.25L, 0.45L, -0.6L}, 1.03L},
             {{0.5E-3L, 0, -0.4E-3L}, {3, -2, 1}, 0.995L}};
  b.currents = {1.002L, 0.997L, 1.004L};
  return b;
}

// A current factor cannot show in the circuits, whose currents must stay as set, so it is folded
// into the turns of each coil on that circuit. Xa, with -20 turns, a turns factor of 0.98 and
// circuit X at 0.997, comes out with -20 x 0.98 x 0.997 = -19.5412 turns.
TEST(SystemAsFitted, GivesTheBuiltSystemsFieldAndKeepsTheCircuitsCurrents) {
  const BuiltSystem built = BuiltThreeCircuits();
  const auto parameters =
      FreeParameters(built.nominal, {.place = true, .turns = true, .current = true}, {}, 1E-5L);
  std::vector<long double> values;
  // Values are matched to parameters by position, so they are gathered in the order FreeParameters
  // returned: 4 x 7 + 3 = 31 of them.
  for (const FitParameter& p : parameters)
    values.push_back(built.ValueOf(p));
  const System fitted = analysis::SystemAsFitted(built.nominal, parameters, values);

  ASSERT_EQ(fitted.circuits, built.nominal.circuits);
  ASSERT_EQ(fitted.coils.size(), built.nominal.coils.size());
  for (std::size_t k = 0; k < fitted.coils.size(); ++k) {
    const SystemCoil &f = fitted.coils[k], &n = built.nominal.coils[k];
    EXPECT_EQ(f.name, n.name);
    EXPECT_EQ(f.circuit, n.circuit);
    EXPECT_EQ(f.a, n.a);
    EXPECT_EQ(f.b, n.b);
    const long double turns = n.turns * built.coils[k].turns *
                              built.currents[built.nominal.CircuitIndex(n.circuit).value()];
    // The magnitude is needed because Xa has negative turns, and a negative tolerance would fail
    // even an exact match.
    EXPECT_NEAR(f.turns, turns, 1E-15L * std::fabs(turns)) << n.name;
    EXPECT_FALSE(f.pose.byAxis) << n.name;
  }
  // The nominal currents, without the built factors: CoilsField applies those itself, and scaling
  // here as well would count them twice.
  std::vector<long double> currents;
  for (const analysis::Circuit& c : built.nominal.circuits)
    currents.push_back(c.current);
  for (const Vector3& p : Grid({3, 3, 3}, {0.2L, 0.15L, 0.18L})) {
    const Vector3 expected = built.CoilsField(currents, p);
    const Vector3 got = BiotSavart(fitted, p);
    // The tolerance follows the size of the whole field, so a component near zero is not held to a
    // relative error of its own.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(got[i], expected[i], 1E-14L * Norm(expected));
  }
}

// A coil by axis keeps its pose until a placement turns it, and then points where the turned
// axis points: the X coil's normal goes from +X, the Y coil's from +Y, by the placement's
// rotation (the Y coil's pose lies at the edge of the angles, ry = -90 degrees).
TEST(SystemAsFitted, ACoilByAxisTurnedByAPlacementKeepsItsOrientation) {
  const System s = ThreeCircuits();
  // Six parameters per coil: Xa has values 0 to 5 with its turns from 3, Ya has 6 to 11 with its
  // turns from 9.
  const auto parameters = FreeParameters(s, {.place = true}, {"Xa", "Ya"}, 1E-5L);
  for (const Vector3 turn : {Vector3{0, 0, 0}, Vector3{0.5L, 0, 0}, Vector3{0, -0.7L, 0},
                             Vector3{0, 0, 0.4L}, Vector3{-12, 25, 40}}) {
    std::vector<long double> values(parameters.size(), 0);
    // The shift is present even when the turn is zero, so that case shows that moving a coil does
    // not by itself change its pose to one by rotation.
    values[0] = 2E-3L;  // Xa.dx
    // Ya gets the opposite turn to Xa, so values handed to the wrong coil would show.
    for (int i = 0; i < 3; ++i) {
      values[3 + i] = turn[i];   // Xa.rx ...
      values[9 + i] = -turn[i];  // Ya.rx ...
    }
    const System fitted = analysis::SystemAsFitted(s, parameters, values);
    const bool turned = turn[0] != 0 || turn[1] != 0 || turn[2] != 0;
    EXPECT_EQ(fitted.coils[1].pose.byAxis, !turned);
    EXPECT_EQ(fitted.coils[2].pose.byAxis, !turned);
    // Z1 and R were not named, so their poses must come back exactly, without a round trip through
    // angles.
    EXPECT_EQ(fitted.coils[0].pose, s.coils[0].pose);
    EXPECT_EQ(fitted.coils[3].pose, s.coils[3].pose);
    for (std::size_t k : {1u, 2u}) {
      const Vector3 t = k == 1 ? turn : -1.0L * turn;
      // The placement's rotation stands on the left: it acts after the pose, about the fixed axes.
      // Matrices are compared instead of angles because different angles can describe one
      // orientation, as happens at ry = -90 degrees.
      const Matrix3 expected = MatrixProduct(AxesRotation(t), PoseRotation(s.coils[k].pose));
      const Matrix3 got = PoseRotation(fitted.coils[k].pose);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          EXPECT_NEAR(got[i][j], expected[i][j], 1E-15L) << s.coils[k].name << " " << i << j;
    }
    // The coil turns about its own centre, so whatever the turn, the centre moves by the shift
    // alone, from -0.4 to -0.398 m.
    EXPECT_NEAR(fitted.coils[1].centre[0], s.coils[1].centre[0] + 2E-3L, 1E-18L);
  }
}

// A small campaign of ThreeCircuits() with the given edit, expected to be refused naming `what`.
struct RefusedCase {
  const char* name;
  // A plain function pointer, to which the lambdas of the cases convert because they capture
  // nothing.
  void (*edit)(std::vector<MeasurementSet>&, FreeKinds&);
  // Each word must occur in the message; with an empty list the exception itself is enough.
  std::vector<const char*> words;
};

TEST(CampaignError, RefusesWhatCannotBeFittedNamingTheSetAndPoint) {
  // Static, so the lambdas can use it without a capture, which would stop them converting to
  // function pointers.
  static const long double kNan = std::numeric_limits<long double>::quiet_NaN();
  // Messages count sets and points from one while the edits index from zero: `s[1].points[3]` must
  // be reported as set 2, point 4. A bad current is named by its circuit, so `currents[2]` gives
  // 'Y'.
  const RefusedCase cases[] = {
      {"too few currents", [](auto& s, auto&) { s[1].currents.pop_back(); }, {"set 2", "3"}},
      {"too many currents", [](auto& s, auto&) { s[0].currents.push_back(1); }, {"set 1", "4"}},
      {"a NaN current", [](auto& s, auto&) { s[1].currents[2] = kNan; }, {"set 2", "'Y'"}},
      {"a NaN point", [](auto& s, auto&) { s[1].points[3].y = kNan; }, {"set 2", "point 4"}},
      {"an infinite point",
       [](auto& s, auto&) { s[0].points[0].z = std::numeric_limits<long double>::infinity(); },
       {"set 1", "point 1"}},
      {"a NaN field", [](auto& s, auto&) { s[1].field[5].x = kNan; }, {"set 2", "point 6"}},
      {"a NaN sigma", [](auto& s, auto&) { s[0].sigma[2] = kNan; }, {"set 1", "point 3"}},
      {"a zero sigma", [](auto& s, auto&) { s[1].sigma[7] = 0; }, {"set 2", "point 8"}},
      {"a negative sigma", [](auto& s, auto&) { s[1].sigma[0] = -1E-9L; }, {"set 2", "point 1"}},
      {"a field short of the points", [](auto& s, auto&) { s[1].field.pop_back(); }, {"set 2"}},
      {"a sigma short of the points", [](auto& s, auto&) { s[0].sigma.pop_back(); }, {"set 1"}},
      {"a set without points",
       [](auto& s, auto&) {
         // The three lists are emptied together so that their lengths agree and the missing points
         // are what is refused, not a mismatch.
         s[1].points.clear();
         s[1].field.clear();
         s[1].sigma.clear();
       },
       {"set 2"}},
      {"no sets", [](auto& s, auto&) { s.clear(); }, {}},
      // 2 points, 6 values for 4 x 7 + 3 parameters.
      {"fewer values than parameters",
       [](auto& s, auto& kinds) {
         s.resize(1);
         s[0].points.resize(2);
         s[0].field.resize(2);
         s[0].sigma.resize(2);
         kinds = {.place = true, .turns = true, .current = true};
       },
       {"6", "31"}},
      // As many values as parameters leave nothing to judge the fit by.
      {"as many values as parameters",
       [](auto& s, auto& kinds) {
         s.resize(1);
         s[0].points.resize(1);
         s[0].field.resize(1);
         s[0].sigma.resize(1);
         kinds = {.background = true};
       },
       {"3"}},
  };
  const BuiltSystem built = BuiltThreeCircuits();
  const std::vector<Vector3> points = Grid({2, 2, 2}, {0.1L, 0.1L, 0.1L});
  for (const RefusedCase& c : cases) {
    // Measured afresh for each case, since the edit changes the sets in place.
    std::vector<MeasurementSet> sets =
        Measure(built, {{1, 0, 0}, {0, -2, 0.5L}}, points, 0, 1E-9L, nullptr);
    // Unedited, the campaign has 2 x 8 x 3 = 48 values for 4 x 3 + 3 = 15 parameters, so the edit
    // is what brings a refusal. It must run before the problem is filled from `sets` and `kinds`.
    FreeKinds kinds{.shift = true, .current = true};
    c.edit(sets, kinds);
    const CalibrationProblem problem{.system = built.nominal, .sets = sets, .kinds = kinds};
    try {
      analysis::FitSystem(problem);
      ADD_FAILURE() << c.name << " was fitted";
    } catch (const CampaignError& e) {
      const std::string what = e.what();
      for (const char* word : c.words)
        EXPECT_NE(what.find(word), std::string::npos) << c.name << ": " << what;
    }
  }
}

TEST(CampaignError, RefusesMoreParametersThanAFitCanHold) {
  // 167 coils placed: 1002 parameters.
  System s{{{"A", 1}}, {}};
  for (int k = 0; k < 167; ++k)
    s.coils.push_back(SystemCoil{.name = "C" + std::to_string(k),
                                 .circuit = "A",
                                 .a = 1,
                                 .b = 0.8L,
                                 .turns = 1,
                                 .centre = {0, 0, 0.01L * k - 0.9L}});
  const BuiltSystem built{.nominal = s};
  // 343 points give 1029 values, more than the 1002 parameters, so a shortage of values cannot be
  // the reason for the refusal. The grid spans z = 0.9 to 1.1 m, beyond the last coil at 0.76 m,
  // which keeps the points off the conductors.
  std::vector<MeasurementSet> sets =
      Measure(built, {{1}}, Grid({7, 7, 7}, {0.1L, 0.1L, 0.1L}, {0, 0, 1}), 0, 1E-9L, nullptr);
  const CalibrationProblem problem{.system = s, .sets = sets, .kinds = {.place = true}};
  for (bool plan : {false, true})
    try {
      // Both branches are cast to void because the two calls return different report types, which
      // the conditional operator could not join.
      plan ? (void)analysis::PlanCampaign(problem) : (void)analysis::FitSystem(problem);
      ADD_FAILURE() << "1002 parameters were accepted";
    } catch (const CampaignError& e) {
      const std::string what = e.what();
      // The message must give both the count asked for and the limit of 1000.
      EXPECT_NE(what.find("1002"), std::string::npos) << what;
      EXPECT_NE(what.find("1000"), std::string::npos) << what;
    }
}

TEST(CampaignError, APlanNeedsNoFieldButRefusesTheRest) {
  const BuiltSystem built = BuiltThreeCircuits();
  std::vector<MeasurementSet> sets = Measure(
      built, {{1, 0, 0}, {0, -2, 0.5L}}, Grid({2, 2, 2}, {0.1L, 0.1L, 0.1L}), 0, 1E-9L, nullptr);
  // Without fields the sets still state currents, points and sigmas, which is enough for a plan;
  // the same problem given to a fit is refused.
  for (MeasurementSet& s : sets)
    s.field.clear();
  CalibrationProblem problem{.system = built.nominal, .sets = sets, .kinds = {.shift = true}};
  EXPECT_NO_THROW(analysis::PlanCampaign(problem));
  EXPECT_THROW(analysis::FitSystem(problem), CampaignError);
  problem.sets[1].sigma[3] = 0;
  EXPECT_THROW(analysis::PlanCampaign(problem), CampaignError);
  // Each fault is put right before the next is made, so every refusal has a single cause.
  problem.sets[1].sigma[3] = 1E-9L;
  problem.sets[0].currents = {1, 0};
  EXPECT_THROW(analysis::PlanCampaign(problem), CampaignError);
  // An unknown coil is the parameters' error, before any field is evaluated.
  problem.sets[0].currents = {1, 0, 0};
  problem.coils = {"nope"};
  EXPECT_THROW(analysis::PlanCampaign(problem), FreeParameterError);
  // Measured again to bring the fields back: a fit refuses sets without them, and the unknown coil
  // has to be the one fault left.
  problem.sets =
      Measure(built, {{1, 0, 0}}, Grid({2, 2, 2}, {0.1L, 0.1L, 0.1L}), 0, 1E-9L, nullptr);
  EXPECT_THROW(analysis::FitSystem(problem), FreeParameterError);
}

}  // namespace
}  // namespace tessavar::testing
