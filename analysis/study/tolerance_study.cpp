// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/study/tolerance_study.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <stdexcept>

#include "analysis/region/detail/surface_maximum.h"
#include "analysis/region/uniformity.h"
#include "calc/field.h"

namespace tessavar::analysis {

namespace {

// Samples evaluated between two progress calls: enough to keep every core busy.
constexpr std::int64_t kBlock = 64;
// The budget's factor: doubled from 1 up to 2^10 to bracket it, then bisected ten times.
constexpr int kBracketSteps = 11;
// Ten halvings shrink the bracket 1024 times: one from 2 to 4 ends about 0.002 wide.
constexpr int kBisections = 10;

// Indexed by the quantity's numeric value in QuantityName, so the order here must follow
// ToleranceQuantity.
constexpr std::array<const char*, kQuantityCount> kNames = {"dx", "dy", "dz", "rx",   "ry",
                                                            "rz", "a2", "b2", "turns"};

// SplitMix64's finaliser: a bijective mix of 64 bits.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// The root of the sum of the squares of all entries: a diagonal of 1, 2 and -2 gives 3.
long double FrobeniusNorm(const Matrix3& m) {
  long double sum = 0;
  for (const Vector3& row : m)
    for (std::size_t i = 0; i < 3; ++i)
      sum += row[i] * row[i];
  return std::sqrt(sum);
}

// Each error is factor times unit draw times bound, so a zero bound gives no error. Turns are
// rounded after the scaling: a draw of 0.4 with a bound of 2 is 0.8, hence one turn, at factor 1
// but 0.4, hence none, at factor 0.5.
StudyErrors Scaled(const std::vector<std::array<long double, kQuantityCount>>& units,
                   const CoilBounds& bounds, long double factor) {
  StudyErrors e(units.size());
  for (std::size_t k = 0; k < units.size(); ++k) {
    std::array<long double, kQuantityCount> values{};
    for (int q = 0; q < kQuantityCount; ++q)
      values[q] = factor * units[k][q] * bounds[k][q];
    e[k] = ErrorsOf(values);
  }
  return e;
}

// Listed in the order of kCoils, the order by which the design's results are matched back to its
// coils.
StudyErrors ErrorsOfDesign(const CoilsAsBuilt& errors) {
  StudyErrors e;
  for (CoilIndex k : kCoils)
    e.push_back(errors[k]);
  return e;
}

// The nearest-rank percentile of sorted values.
long double Percentile(const std::vector<long double>& sorted, int percent) {
  const std::size_t n = sorted.size();
  // With 50 values the 5th percentile has rank ceil(2.5) = 3, the third smallest.
  std::size_t rank = static_cast<std::size_t>(std::ceil(percent / 100.0L * n));
  // Percent 0 would give rank 0, which has no value. The list must not be empty, so callers check
  // for samples first.
  rank = std::clamp<std::size_t>(rank, 1, n);
  return sorted[rank - 1];
}

// Runs body(i) for i in [0, count) on all cores in blocks, reporting done + i after each block;
// false when the progress stopped it.
bool Blocks(std::int64_t count, std::int64_t& done, std::int64_t total,
            const StudyProgress& progress, const std::function<void(std::int64_t)>& body) {
  for (std::int64_t first = 0; first < count; first += kBlock) {
    // Asked between blocks on the calling thread, not from the workers; without a progress
    // function the work simply goes on.
    if (progress && !progress(done, total))
      return false;
    const std::int64_t last = std::min(count, first + kBlock);
    // The bodies of a block run at the same time, so each may write only to its own slot.
    // parallel_for waits for them all, which lets `done` be a plain integer, and it passes on an
    // exception thrown by a body.
    tbb::parallel_for(first, last, [&](std::int64_t i) { body(i); });
    done += last - first;
  }
  return true;
}

}  // namespace

const char* QuantityName(ToleranceQuantity q) {
  return kNames[static_cast<std::size_t>(q)];
}

// Placement and size errors pass through unchanged; turns become a whole number. In the default
// rounding mode a half goes to the even neighbour, so 2.5 turns become 2.
CoilAsBuilt ErrorsOf(const std::array<long double, kQuantityCount>& v) {
  CoilAsBuilt e;
  e.place = {v[kDx], v[kDy], v[kDz], v[kRx], v[kRy], v[kRz]};
  e.a2 = v[kA2];
  e.b2 = v[kB2];
  // nearbyint of -0.3 is -0; a turn count takes no sign of zero.
  e.turns = std::nearbyint(v[kTurns]) + 0.0L;
  return e;
}

// Every sample gets a generator of its own, seeded by the seed and the sample's number. Its draws
// therefore depend on neither the threads nor the order of work, and the budget can repeat a
// sample at another factor without storing it.
std::vector<std::array<long double, kQuantityCount>> UnitDraws(std::uint64_t seed,
                                                               std::int64_t sample,
                                                               std::size_t coils) {
  // The seed is mixed before the sample's number joins it; a plain XOR would make sample 1 of seed
  // 0 the same as sample 0 of seed 1.
  std::mt19937_64 generator(Mix(Mix(seed) ^ static_cast<std::uint64_t>(sample)));
  std::vector<std::array<long double, kQuantityCount>> units(coils);
  for (std::array<long double, kQuantityCount>& coil : units) {
    for (long double& u : coil) {
      // 53 random bits onto [-1, 1): the same numbers from any standard library.
      const std::uint64_t bits = generator() >> 11;
      // Bits of 0 give -1, 2^52 gives 0 and the largest value, 2^53 - 1, gives 1 - 2^-52.
      u = static_cast<long double>(bits) * 0x1p-52L - 1;
    }
  }
  return units;
}

// The same draws as the list above, keyed by coil instead of by position in kCoils.
PerCoil<std::array<long double, kQuantityCount>> UnitDraws(std::uint64_t seed,
                                                           std::int64_t sample) {
  const auto drawn = UnitDraws(seed, sample, kCoils.size());
  PerCoil<std::array<long double, kQuantityCount>> units;
  for (std::size_t k = 0; k < kCoils.size(); ++k)
    units[kCoils[k]] = drawn[k];
  return units;
}

CoilsAsBuilt Combined(const CoilsAsBuilt& base, const CoilsAsBuilt& drawn) {
  CoilsAsBuilt e;
  for (CoilIndex k : kCoils)
    e[k] = Combined(base[k], drawn[k]);
  return e;
}

// Builds the coils with these errors and measures them. `nominalB0` is a divisor and must not be
// zero.
BuiltFigures FiguresOf(const StudiedCoils& coils, const StudyErrors& errors,
                       const ToleranceStudyOptions& o, long double nominalB0) {
  std::unique_ptr<GradientSource> built = coils.Built(errors);
  // Taken before the pointer is moved into `watched`: the object itself stays where it is, so the
  // reference still serves for the centre's field and gradient.
  const GradientSource& source = *built;
  const StoppableSource watched(std::move(built), o.stop);
  const UniformRegion region = FindUniformRegion(watched, o.tolerance, coils.LengthScale());
  const Vector3 b0 = source.At(0, 0, 0);
  BuiltFigures f;
  f.ballRadius = region.ballRadius;
  f.cubeHalfSide = region.cubeHalfSide;
  // Relative and signed: 0.0019 T against a nominal 0.002 T gives -0.05.
  f.b0Change = (InductionModulus(b0) - nominalB0) / nominalB0;
  f.angle = InductionAngle(b0);
  f.gradient = FrobeniusNorm(source.GradientAt(0, 0, 0));
  return f;
}

BuiltFigures FiguresOf(const CoilSystem& s, const CoilsAsBuilt& errors,
                       const ToleranceStudyOptions& o, long double nominalB0) {
  return FiguresOf(DesignCoils(s, o.base, o.model), ErrorsOfDesign(errors), o, nominalB0);
}

// Stops at the first coil with a problem, in the study's order; no value means that no coil
// reported one.
std::optional<std::string> BoundsLeavingNoCoil(const StudiedCoils& coils,
                                               const CoilBounds& bounds) {
  for (std::size_t k = 0; k < coils.Count(); ++k)
    if (auto problem = coils.LeavingNoCoil(k, bounds[k]))
      return problem;
  return std::nullopt;
}

std::optional<std::string> BoundsLeavingNoCoil(const CoilSystem& s, const ToleranceBounds& bounds) {
  return BoundsLeavingNoCoil(DesignCoils(s, CoilsAsBuilt{}, FieldModel{}),
                             CoilBounds(kCoils.size(), bounds));
}

namespace {

// Goes through the nominal coils, one error at a time, the random samples and, if a target ball is
// set, the budget. When `progress` refuses, the parts finished so far are returned without
// `complete`; a Stopped exception instead leaves through the caller, which returns an empty study.
ToleranceStudy RunStudy(const StudiedCoils& coils, const CoilBounds& bounds,
                        const ToleranceStudyOptions& o, const StudyProgress& progress) {
  const std::size_t count = coils.Count();
  if (bounds.size() != count)
    throw std::invalid_argument("a tolerance study needs the bounds of every coil");
  ToleranceStudy study;
  {
    const std::unique_ptr<GradientSource> nominal = coils.Built({});
    study.nominal.b0 = nominal->At(0, 0, 0);
    study.nominal.gradient = nominal->GradientAt(0, 0, 0);
  }
  const long double b0 = InductionModulus(study.nominal.b0);
  // Zero errors, one per coil, measured by the same path as the samples.
  const StudyErrors none(count);
  study.nominal.figures = FiguresOf(coils, none, o, b0);

  // The quantities any coil has a bound of, and each coil's own.
  std::vector<ToleranceQuantity> given;
  // A quantity counts as given as soon as one coil has a bound of it, even if the others have
  // none.
  for (int q = 0; q < kQuantityCount; ++q)
    if (std::any_of(bounds.begin(), bounds.end(),
                    [q](const ToleranceBounds& b) { return b[q] != 0; }))
      given.push_back(static_cast<ToleranceQuantity>(q));
  // The list is complete before the parallel work starts, so its entries do not move while they
  // are filled. LOW only fills the coil's place: the overload for a design sets it from the index.
  for (std::size_t k = 0; k < count; ++k)
    for (ToleranceQuantity q : given)
      if (bounds[k][q] != 0)
        study.sensitivity.push_back({LOW, k, q, {}, {}});

  const std::int64_t n = o.samples;
  // The most the budget can take. With 1000 samples and two given quantities that is (11 + 10 + 2)
  // * 1000 = 23000 evaluations; a bracket found early needs fewer.
  const std::int64_t budgetWork =
      o.targetBall ? (kBracketSteps + kBisections + static_cast<std::int64_t>(given.size())) * n
                   : 0;
  const std::int64_t total = static_cast<std::int64_t>(study.sensitivity.size()) + n + budgetWork;
  std::int64_t done = 0;

  // One at a time, at -bound and +bound.
  if (!Blocks(static_cast<std::int64_t>(study.sensitivity.size()), done, total, progress,
              [&](std::int64_t i) {
                SensitivityEntry& entry = study.sensitivity[static_cast<std::size_t>(i)];
                // All other errors stay zero, so each pair of figures shows the effect of one
                // quantity on one coil.
                for (int sign : {-1, 1}) {
                  std::array<long double, kQuantityCount> values{};
                  values[entry.quantity] = sign * bounds[entry.index][entry.quantity];
                  StudyErrors e(count);
                  e[entry.index] = ErrorsOf(values);
                  (sign < 0 ? entry.minus : entry.plus) = FiguresOf(coils, e, o, b0);
                }
              }))
    return study;

  // The Monte Carlo.
  std::vector<BuiltFigures> samples(static_cast<std::size_t>(n));
  if (!Blocks(n, done, total, progress, [&](std::int64_t i) {
        samples[static_cast<std::size_t>(i)] =
            FiguresOf(coils, Scaled(UnitDraws(o.seed, i, count), bounds, 1), o, b0);
      }))
    return study;
  // Each figure is sorted by itself, so the 5th percentiles of two figures may come from different
  // samples. The slots 0, 1 and 2 hold 5, 50 and 95 percent.
  auto percentiles = [&](long double BuiltFigures::*figure) {
    std::vector<long double> values;
    for (const BuiltFigures& f : samples)
      values.push_back(f.*figure);
    std::sort(values.begin(), values.end());
    int slot = 0;
    for (int percent : {5, 50, 95})
      study.percentiles.at[slot++].*figure = Percentile(values, percent);
  };
  if (n > 0) {
    for (auto figure : {&BuiltFigures::ballRadius, &BuiltFigures::cubeHalfSide,
                        &BuiltFigures::b0Change, &BuiltFigures::angle, &BuiltFigures::gradient})
      percentiles(figure);
  }

  if (o.targetBall && n > 0) {
    ToleranceBudget budget;
    budget.targetBall = *o.targetBall;
    budget.confidence = o.confidence;
    // The largest deviation on the target ball of each sample's design at a factor, with only
    // the quantities in `keep` drawn; the ball is at least the target where it is within the
    // tolerance (the deviation's maximum over a sphere never falls as the sphere grows).
    std::vector<long double> deviation(static_cast<std::size_t>(n));
    // Each pass overwrites `deviation`, so its values must be used before the next one. The draws
    // are the same in every pass; only the factor and the bounds change, which makes the passes
    // comparable.
    auto deviations = [&](long double factor, const CoilBounds& drawn, long double stop) {
      return Blocks(n, done, total, progress, [&](std::int64_t i) {
        const std::unique_ptr<GradientSource> source =
            coils.Built(Scaled(UnitDraws(o.seed, i, count), drawn, factor));
        deviation[static_cast<std::size_t>(i)] =
            MaxDeviationOnSurface(*source, source->At(0, 0, 0), Surface::kSphere, budget.targetBall,
                                  stop)
                .deviation;
      });
    };
    const long double limit = o.tolerance;
    // Gives two answers: the return value is false only when the progress stopped the work, while
    // `ok` tells whether enough samples kept the ball.
    auto meets = [&](long double factor, bool& ok) {
      // Scaled bounds that leave a coil unbuilt keep no ball: the factor stays below them.
      CoilBounds scaled = bounds;
      for (ToleranceBounds& coil : scaled)
        for (long double& bound : coil)
          bound *= factor;
      if (BoundsLeavingNoCoil(coils, scaled)) {
        ok = false;
        return true;
      }
      if (!deviations(factor, bounds, limit))
        return false;
      const auto kept = std::count_if(deviation.begin(), deviation.end(),
                                      [&](long double d) { return d <= limit; });
      // A confidence of 0.95 with 1000 samples asks for at least 950 that keep the ball.
      ok = static_cast<long double>(kept) >= o.confidence * static_cast<long double>(n);
      return true;
    };
    const std::unique_ptr<GradientSource> nominal = coils.Built({});
    budget.nominalReaches = MaxDeviationOnSurface(*nominal, nominal->At(0, 0, 0), Surface::kSphere,
                                                  budget.targetBall, limit)
                                .deviation <= limit;
    // If the coils miss the target ball even without errors, no factor can be searched for and the
    // budget holds only that finding.
    if (budget.nominalReaches) {
      // `lo` is the largest factor known to keep the ball, or 0 before any did. If 1 and 2 pass
      // and 4 fails, the bracket is 2 to 4 and the first bisection tries 3.
      long double lo = 0, hi = 1;
      bool ok = false;
      for (int step = 0; step < kBracketSteps; ++step) {
        if (!meets(hi, ok))
          return study;
        if (!ok)
          break;
        lo = hi;
        hi *= 2;
      }
      // Still true only if all eleven factors from 1 to 1024 passed; `hi` is then 2048, which was
      // not tried.
      if (ok) {
        hi = lo;  // every factor tried kept the ball: report the largest
        budget.factorAtSearchLimit = true;
      } else {
        for (int step = 0; step < kBisections; ++step) {
          const long double mid = (lo + hi) / 2;
          if (!meets(mid, ok))
            return study;
          (ok ? lo : hi) = mid;
        }
      }
      // The lower end, since `hi` may be a factor that failed. It is 0 if every factor tried
      // failed, down to 1/1024.
      budget.factor = lo;
      // Below zero, so that even a deviation of 0 can name a costliest quantity; on a tie the
      // earlier one stays.
      long double worst = -1;
      for (ToleranceQuantity q : given) {
        // One quantity at a time, on all coils together, with every other bound zero.
        CoilBounds alone(count, ToleranceBounds{});
        for (std::size_t k = 0; k < count; ++k)
          alone[k][q] = bounds[k][q];
        // The smallest normal number replaces a factor of 0. The limit is infinite because the
        // sizes of the deviations are compared here, not just which side of the tolerance they
        // fall on.
        if (!deviations(std::max(lo, std::numeric_limits<long double>::min()), alone,
                        std::numeric_limits<long double>::infinity()))
          return study;
        std::vector<long double> sorted = deviation;
        std::sort(sorted.begin(), sorted.end());
        // The confidence is rounded to a whole percent: 0.95 reads the 95th percentile, 0.999 the
        // 100th, which is the largest deviation.
        budget.aloneDeviation[q] =
            Percentile(sorted, static_cast<int>(std::lround(o.confidence * 100)));
        if (budget.aloneDeviation[q] > worst) {
          worst = budget.aloneDeviation[q];
          budget.costliest = q;
        }
      }
    }
    // Stored only once the search has run to its end; a stop during it leaves the study without a
    // budget.
    study.budget = budget;
  }
  // Reports the full total because the budget may have used fewer evaluations than counted. A
  // refusal even here leaves the study marked incomplete.
  if (progress && !progress(total, total))
    return study;
  study.complete = true;
  return study;
}

}  // namespace

// Only Stopped becomes an incomplete study; other exceptions, such as the one for a wrong number
// of bounds, reach the caller.
ToleranceStudy RunToleranceStudy(const StudiedCoils& coils, const CoilBounds& bounds,
                                 const ToleranceStudyOptions& o, const StudyProgress& progress) {
  try {
    return RunStudy(coils, bounds, o, progress);
  } catch (const Stopped&) {
    return {};  // incomplete
  }
}

ToleranceStudy RunToleranceStudy(const CoilSystem& s, const ToleranceBounds& bounds,
                                 const ToleranceStudyOptions& o, const StudyProgress& progress) {
  ToleranceStudy study = RunToleranceStudy(DesignCoils(s, o.base, o.model),
                                           CoilBounds(kCoils.size(), bounds), o, progress);
  // The study knows its coils by position only; the design's own index is restored here. A stopped
  // study may have no entries, and then nothing is done.
  for (SensitivityEntry& entry : study.sensitivity)
    entry.coil = kCoils[entry.index];
  return study;
}

}  // namespace tessavar::analysis
