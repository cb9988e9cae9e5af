// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The tolerance study over a system's coils: a three-coil design's system gives the design's
// study figure for figure, and a bound named for one coil of a four-coil set perturbs that coil
// alone, as the field of the system with that coil moved shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/region/uniformity.h"
#include "analysis/study/system_study_coils.h"
#include "analysis/study/tolerance_report.h"
#include "analysis/study/tolerance_study.h"
#include "analysis/system/system_of_design.h"
#include "analysis/system/system_source.h"
#include "calc/field.h"
#include "commands/options/option_error.h"
#include "commands/options/study_options.h"
#include "tests/analysis/design_fixtures.h"

namespace tessavar::analysis {
namespace {

CoilSystem UnequalDesign() {
  CoilSystem s;
  testing::SetWinding(s, LOW, 0.50L, 0.56L, 0.61L, 0.04L, -0.26L, 180);
  testing::SetWinding(s, CENTER, 0.60L, 0.66L, 0.70L, 0.05L, 0, 100);
  testing::SetWinding(s, HIGH, 0.48L, 0.55L, 0.58L, 0.03L, 0.29L, 190);
  s.I = 1.7L;
  return s;
}

// Four equal square thin loops of side 1 m at +-0.1281 and +-0.5055 m, the outer ones with
// 26 turns and the inner ones 11 (the ratio 2.361 of the four-coil layout, near enough).
System FourCoilSet() {
  System s;
  s.circuits = {{"Z", 1.0L}};
  const struct {
    const char* name;
    long double z, turns;
  } coils[] = {
      {"Z1", -0.5055L, 26}, {"Z2", -0.1281L, 11}, {"Z3", 0.1281L, 11}, {"Z4", 0.5055L, 26}};
  for (const auto& c : coils) {
    SystemCoil coil;
    coil.name = c.name;
    coil.circuit = "Z";
    coil.a = coil.b = 1;
    coil.turns = c.turns;
    coil.centre = {0, 0, c.z};
    s.coils.push_back(coil);
  }
  return s;
}

bool SameFigures(const BuiltFigures& a, const BuiltFigures& b) {
  return a.ballRadius == b.ballRadius && a.cubeHalfSide == b.cubeHalfSide &&
         a.b0Change == b.b0Change && a.angle == b.angle && a.gradient == b.gradient;
}

// The figures of both studies agree to `relative` of each (0: bit for bit).
void ExpectFigures(const BuiltFigures& a, const BuiltFigures& b, long double relative,
                   const std::string& where) {
  if (relative == 0) {
    EXPECT_TRUE(SameFigures(a, b)) << where;
    return;
  }
  for (const auto& [name, figure] : kBuiltFigures)
    EXPECT_NEAR(a.*figure, b.*figure, relative * std::fabs(a.*figure) + 1E-30L) << where << name;
}

TEST(SystemToleranceStudy, OfADesignsSystemIsTheDesignsStudy) {
  const CoilSystem s = UnequalDesign();
  ToleranceBounds placed{};
  placed[kDz] = 0.002L;
  placed[kRx] = 0.3L;
  ToleranceBounds wound{};
  wound[kA2] = 0.004L;
  wound[kB2] = 0.003L;
  ToleranceBounds built = placed;
  built[kA2] = wound[kA2];
  built[kB2] = wound[kB2];
  built[kTurns] = 2;
  // A design's winding grows by a2 as (a2 + error - a1) / 4 across its length, a system's coil
  // from its thickness: the same to a rounding, so the whole winding agrees to 1E-15 there.
  const struct {
    FieldModel model;
    ToleranceBounds bounds;
    long double relative;
  } cases[] = {{FieldModel{}, built, 0},
               {FieldModel{true, 2, 2}, placed, 0},
               {FieldModel{true, 2, 2}, wound, 1E-13L}};
  for (const auto& c : cases) {
    const std::string where = FieldModelName(c.model) + (c.relative == 0 ? " exact " : " near ");
    ToleranceStudyOptions o;
    o.samples = 4;
    o.seed = 11;
    o.model = c.model;
    // The budget's search over the same draws, once.
    if (!c.model.winding)
      o.targetBall = 0.006L;  // within the nominal ball of 9 mm
    o.base[HIGH].place = {0.001L, 0, 0, 0, 0.5L, 0};
    const ToleranceStudy design = RunToleranceStudy(s, c.bounds, o, {});
    const SystemAsBuilt base = {o.base[LOW], o.base[CENTER], o.base[HIGH]};
    const ToleranceReport system =
        StudySystemTolerances(SystemOfDesign(s), base, CoilBounds(3, c.bounds), o, {});
    ASSERT_TRUE(design.complete && system.study.complete);
    ExpectFigures(design.nominal.figures, system.study.nominal.figures, c.relative, where);
    ASSERT_EQ(design.sensitivity.size(), system.study.sensitivity.size());
    for (std::size_t i = 0; i < design.sensitivity.size(); ++i) {
      const SensitivityEntry& d = design.sensitivity[i];
      const SensitivityEntry& e = system.study.sensitivity[i];
      EXPECT_EQ(system.coils[e.index], CoilName(d.coil)) << i;
      EXPECT_EQ(d.quantity, e.quantity) << i;
      ExpectFigures(d.minus, e.minus, c.relative, where + std::to_string(i));
      ExpectFigures(d.plus, e.plus, c.relative, where + std::to_string(i));
    }
    for (int i = 0; i < 3; ++i)
      ExpectFigures(design.percentiles.at[i], system.study.percentiles.at[i], c.relative,
                    where + "percentile " + std::to_string(i));
    ASSERT_EQ(design.budget.has_value(), system.study.budget.has_value());
    if (design.budget) {
      ASSERT_TRUE(design.budget->nominalReaches) << design.nominal.figures.ballRadius;
      EXPECT_EQ(design.budget->factor, system.study.budget->factor) << where;
      EXPECT_EQ(design.budget->aloneDeviation, system.study.budget->aloneDeviation) << where;
    }
  }
}

TEST(SystemToleranceStudy, ABoundOfOneCoilPerturbsThatCoilAlone) {
  const System system = FourCoilSet();
  const std::vector<std::string> texts = {"Z1:dz=0.003", "Z1:rx=0.4"};
  const CoilBounds bounds = options::ParseSystemErrorBounds(texts, system);
  ToleranceStudyOptions o;
  o.samples = 4;
  o.seed = 5;
  const ToleranceReport report = StudySystemTolerances(system, {}, bounds, o, {});
  ASSERT_TRUE(report.study.complete);
  ASSERT_EQ(report.study.sensitivity.size(), 2u);
  for (const SensitivityEntry& e : report.study.sensitivity)
    EXPECT_EQ(report.coils[e.index], "Z1");

  // Z1 moved 3 mm up in the file itself: no errors drawn, an independent path to the figures.
  const long double b0 = InductionModulus(SystemSource(system, FieldModel{}).At(0, 0, 0));
  System moved = system;
  moved.coils[0].centre.z += 0.003L;
  const SystemSource source(moved, FieldModel{});
  const UniformRegion region = FindUniformRegion(source, o.tolerance, 1);
  const BuiltFigures& plus = report.study.sensitivity[0].plus;
  EXPECT_EQ(report.study.sensitivity[0].quantity, kDz);
  EXPECT_NEAR(plus.b0Change, (InductionModulus(source.At(0, 0, 0)) - b0) / b0, 1E-15L);
  EXPECT_NEAR(plus.ballRadius, region.ballRadius, 2 * region.accuracy);

  // The study's samples are the systems with Z1's drawn errors and no other coil's: their angles
  // and changes of B0, from the field of each such system, sorted, are the percentiles.
  std::vector<long double> angles, changes;
  for (std::int64_t i = 0; i < o.samples; ++i) {
    const auto units = UnitDraws(o.seed, i, system.coils.size());
    SystemAsBuilt built(system.coils.size());
    built[0].place.dz = units[0][kDz] * 0.003L;
    built[0].place.rx = units[0][kRx] * 0.4L;
    const Vector3 b = SystemSource(system, FieldModel{}, built).At(0, 0, 0);
    angles.push_back(InductionAngle(b));
    changes.push_back((InductionModulus(b) - b0) / b0);
  }
  std::sort(angles.begin(), angles.end());
  std::sort(changes.begin(), changes.end());
  // Nearest rank of 4 samples: the 5th percentile is the first, the 50th the second, the 95th
  // the fourth.
  const std::size_t ranks[3] = {0, 1, 3};
  for (int p = 0; p < 3; ++p) {
    EXPECT_NEAR(report.study.percentiles.at[p].angle, angles[ranks[p]], 1E-12L) << p;
    EXPECT_NEAR(report.study.percentiles.at[p].b0Change, changes[ranks[p]], 1E-15L) << p;
  }
  EXPECT_GT(angles[3], 0);  // the turned coil tilts the field
}

TEST(SystemErrorBounds, NameTheirCoilsOverTheBoundsOfEvery) {
  const System system = FourCoilSet();
  const CoilBounds b =
      options::ParseSystemErrorBounds({"dx=0.001", "Z3:dx=0.004", "Z2:turns=1"}, system);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0][kDx], 0.001L);
  EXPECT_EQ(b[2][kDx], 0.004L);
  EXPECT_EQ(b[1][kTurns], 1);
  EXPECT_EQ(b[0][kTurns], 0);
}

TEST(SystemErrorBounds, BadTextsAreRefusedWithTheirReason) {
  const System system = FourCoilSet();
  const struct {
    std::vector<std::string> texts;
    const char* reason;
  } cases[] = {
      {{"Z9:dx=1"}, "no coil of the system is called 'Z9'"},
      {{"Z11:dx=1"}, "did you mean 'Z1'?"},
      {{":dx=1"}, "no coil of the system is called ''"},
      {{"Z1:dq=1"}, "no quantity is called 'dq'"},
      {{"Z1:dx"}, "is not of the form [COIL:]QUANTITY=BOUND"},
      {{"Z1:dx=1", "Z1:dx=2"}, "the quantity dx of 'Z1' is given twice"},
      {{"dx=1", "dx=2"}, "the quantity dx of every coil is given twice"},
      {{"Z1:dx=-1"}, "the bound must be a finite number of 0 or more"},
      {{"Z1:dx=nan"}, "--tol"},
  };
  for (const auto& c : cases) {
    try {
      options::ParseSystemErrorBounds(c.texts, system);
      ADD_FAILURE() << c.texts[0] << " was taken";
    } catch (const options::OptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(SystemErrorBounds, BoundsThatLeaveACoilUnbuiltAreNamed) {
  System system = FourCoilSet();
  system.coils[2].winding = CoilWinding{0.01L, 0.01L, 0.001L, 1.72E-8L, 8890};
  system.coils[3].b = 0.8L;
  const SystemStudyCoils coils(system, {}, FieldModel{});
  CoilBounds b(4, ToleranceBounds{});
  b[2][kB2] = 0.02L;  // the whole thickness twice over: no winding across the sides
  ASSERT_TRUE(BoundsLeavingNoCoil(coils, b));
  EXPECT_NE(BoundsLeavingNoCoil(coils, b)->find("Z3 no winding"), std::string::npos);
  b[2][kB2] = 0.019L;
  EXPECT_FALSE(BoundsLeavingNoCoil(coils, b));
  b[1][kA2] = 2;  // a thin turn of 1 m loses all its length
  EXPECT_NE(BoundsLeavingNoCoil(coils, b)->find("Z2 no turn"), std::string::npos);
  b[1][kA2] = 0;
  b[3][kB2] = 1.6L;  // Z4 is 0.8 m wide
  EXPECT_NE(BoundsLeavingNoCoil(coils, b)->find("Z4 no turn"), std::string::npos);
  b[3][kB2] = 1.59L;
  EXPECT_FALSE(BoundsLeavingNoCoil(coils, b));
  b[0][kTurns] = 26;
  EXPECT_NE(BoundsLeavingNoCoil(coils, b)->find("Z1 no turns"), std::string::npos);
}

}  // namespace
}  // namespace tessavar::analysis
