// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/optimise.h"
#include "analysis/region/uniformity.h"
#include "analysis/study/optimise_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "calc/validation.h"
#include "tests/analysis/default_design.h"

namespace tessavar::analysis {
namespace {

// A field whose ball is known in closed form: Bz = 1 + k r^2, so the deviation at distance r is
// k r^2 and the ball within E has the radius sqrt(E / k). k grows with the distance of HIGH's
// shift and outer length from a chosen optimum, so the largest ball lies exactly there.
class QuadraticField final : public FieldSource {
 public:
  explicit QuadraticField(long double k) : k_(k) {}
  Vector3 At(long double x, long double y, long double z) const override {
    return {0, 0, 1 + k_ * (x * x + y * y + z * z)};
  }
  std::string ModelName() const override { return "quadratic"; }

 private:
  long double k_;
};

struct KnownOptimum {
  const char* name;
  long double shift, a2;  // where k is smallest
  long double expectedShift, expectedA2;
  Range a2Range;  // the bounds of a2: fixing it leaves the shift alone, a quicker search
};

void PrintTo(const KnownOptimum& c, std::ostream* os) {
  *os << c.name;
}

class BallSearch : public testing::TestWithParam<KnownOptimum> {};

TEST_P(BallSearch, FindsTheKnownOptimumWithinTheValidSpace) {
  const KnownOptimum& c = GetParam();
  const CoilSystem start = fixtures::DefaultMerrittDesign().system;
  const SourceFactory source = [c](const CoilSystem& s) -> std::unique_ptr<FieldSource> {
    const long double ds = s.zCoilHIGH - c.shift, da = s.a2[HIGH] - c.a2;
    return std::make_unique<QuadraticField>(0.01L + 10 * (ds * ds + da * da));
  };
  // HIGH alone, its width fixed: two quantities, few candidates, so that the test stays fast.
  OptimiseRequest request;
  request.space.varyLow = false;
  request.space.asymmetric = true;
  request.space.b2 = {1.1L, 1.1L};
  request.space.a2 = c.a2Range;
  request.evaluations = 30;
  const OptimiseResult result = Optimise(start, skVoltage, request, source);
  ASSERT_EQ(result.outcome, OptimiseResult::Outcome::kImproved) << result.message;
  EXPECT_NEAR(result.optimum.zCoilHIGH, c.expectedShift, 1E-3L);
  EXPECT_NEAR(result.optimum.a2[HIGH], c.expectedA2, 1E-3L);
  CoilSystem copy = result.optimum;
  EXPECT_FALSE(ValidateCoilSystem(copy).has_value());
  // The radius reported is the closed form's at the optimum found.
  const long double ds = result.optimum.zCoilHIGH - c.shift, da = result.optimum.a2[HIGH] - c.a2;
  const long double radius = std::sqrt(1E-3L / (0.01L + 10 * (ds * ds + da * da)));
  EXPECT_NEAR(result.optimumValue, radius, 1E-5L);
}

INSTANTIATE_TEST_SUITE_P(
    Closed, BallSearch,
    testing::Values(
        KnownOptimum{"Inside", 0.45L, 1.04L, 0.45L, 1.04L, {1.04L, 1.04L}},
        // The windings of 30 mm touch the central one at a shift of 30 mm, and a 1 mm wire needs
        // a2 >= 0.992 m: an optimum beyond both is met on those bounds, never passed.
        KnownOptimum{"BeyondTheRules", 0.01L, 0.95L, 0.03L, 0.992L, {}}),
    [](const testing::TestParamInfo<KnownOptimum>& info) { return info.param.name; });

}  // namespace
}  // namespace tessavar::analysis

namespace tessavar::analysis {
namespace {

struct RefusedRequest {
  const char* name;
  long double tolerance;
  void (*spoil)(CoilSystem& s);
  const char* words;  // a part of the message
};

void PrintTo(const RefusedRequest& c, std::ostream* os) {
  *os << c.name;
}

class RefusedOptimise : public testing::TestWithParam<RefusedRequest> {};

TEST_P(RefusedOptimise, ThrowsWithItsReason) {
  const RefusedRequest& c = GetParam();
  CoilSystem start = fixtures::DefaultMerrittDesign().system;
  c.spoil(start);
  OptimiseRequest request;
  request.tolerance = c.tolerance;
  const SourceFactory source = [](const CoilSystem& s) -> std::unique_ptr<FieldSource> {
    return std::make_unique<ThinTurnSource>(s);
  };
  try {
    Optimise(start, skVoltage, request, source);
    ADD_FAILURE() << "no refusal";
  } catch (const OptimiseInputError& e) {
    EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bad, RefusedOptimise,
    testing::Values(RefusedRequest{"ToleranceZero", 0, [](CoilSystem&) {}, "between 0 and 1"},
                    RefusedRequest{"ToleranceOne", 1, [](CoilSystem&) {}, "between 0 and 1"},
                    RefusedRequest{"ToleranceNegative", -1E-3L, [](CoilSystem&) {},
                                   "between 0 and 1"},
                    RefusedRequest{"ToleranceNaN", std::numeric_limits<long double>::quiet_NaN(),
                                   [](CoilSystem&) {}, "between 0 and 1"},
                    RefusedRequest{"StartRefused", 1E-3L, [](CoilSystem& s) { s.a1[LOW] = -1; },
                                   "the start is refused: Введите a1[LOW] > 0"},
                    RefusedRequest{"NoCurrent", 1E-3L, [](CoilSystem& s) { s.U = 0; },
                                   "no field at the centre"}),
    [](const testing::TestParamInfo<RefusedRequest>& info) { return info.param.name; });

}  // namespace
}  // namespace tessavar::analysis

namespace tessavar::analysis {
namespace {

// The workflow of optimise: the search, the optimum handed back through its texts, the start and
// the optimum compared. A round trip that hands back another design than the optimum is caught.
struct RoundTripCase {
  const char* name;
  bool handsBackTheStart;  // the texts compute to the start, not to the optimum
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << c.name;
}

class OptimiseWorkflow : public testing::TestWithParam<RoundTripCase> {};

TEST_P(OptimiseWorkflow, ReportsTheOptimumItsTextsGive) {
  const RoundTripCase& c = GetParam();
  // The window's default design: its outer coils 1 m from the centre, far from the best ball.
  const CoilSystem start = fixtures::DefaultDesign(false).system;
  // The symmetric pair's shift and sizes, a few candidates: a quick search that still moves it.
  OptimiseRequest request;
  request.tolerance = 2E-3L;
  request.evaluations = 12;
  int trips = 0;
  const OptimumRoundTrip roundTrip = [&](const CoilSystem& optimum) {
    ++trips;
    return OptimumTexts{{{"ezHIGH", "text"}}, c.handsBackTheStart ? start : optimum};
  };
  if (c.handsBackTheStart) {
    try {
      OptimiseDesign(start, skVoltage, request, FieldModel{}, roundTrip);
      ADD_FAILURE() << "another design than the optimum was reported";
    } catch (const OptimumTextsMismatch& e) {
      const long double startBall =
          FindUniformRegion(ThinTurnSource(start), 2E-3L, LargestMeanSide(start)).ballRadius;
      EXPECT_EQ(e.given, startBall);
      EXPECT_GT(e.found, startBall);
    }
    EXPECT_EQ(trips, 1);
    return;
  }
  const OptimiseReport report = OptimiseDesign(start, skVoltage, request, FieldModel{}, roundTrip);
  EXPECT_EQ(trips, 1);
  ASSERT_EQ(report.result.outcome, OptimiseResult::Outcome::kImproved) << report.result.message;
  EXPECT_EQ(report.objective, "ball");
  EXPECT_EQ(report.model, "thin-turn");
  EXPECT_EQ(report.tolerance, 2E-3L);
  ASSERT_EQ(report.texts.size(), 1u);
  EXPECT_EQ(report.texts[0].second, "text");
  // Each side's figures are its own design's: the ball of the search, the circuit of the
  // computed design.
  const CoilSystem& optimum = report.result.optimum;
  EXPECT_NE(optimum.zCoilHIGH, start.zCoilHIGH);
  EXPECT_EQ(report.optimum.ballRadius, report.result.optimumValue);
  EXPECT_EQ(report.start.ballRadius, report.result.startValue);
  EXPECT_GT(report.optimum.ballRadius, report.start.ballRadius);
  EXPECT_EQ(report.start.R, start.R);
  EXPECT_EQ(report.optimum.B0, optimum.B0);
  EXPECT_EQ(report.optimum.m, optimum.m);
  EXPECT_EQ(report.start.cubeHalfSide,
            FindUniformRegion(ThinTurnSource(start), 2E-3L, LargestMeanSide(start)).cubeHalfSide);
}

INSTANTIATE_TEST_SUITE_P(RoundTrip, OptimiseWorkflow,
                         testing::Values(RoundTripCase{"TheOptimumsTexts", false},
                                         RoundTripCase{"TextsOfAnotherDesign", true}),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace tessavar::analysis
