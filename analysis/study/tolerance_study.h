// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/field/placed_source.h"
#include "analysis/field/stop_request.h"
#include "analysis/study/studied_coils.h"

namespace tessavar::analysis {

// "dx", "dy", "dz" (m), "rx", "ry", "rz" (degrees), "a2", "b2" (m), "turns" (whole turns).
const char* QuantityName(ToleranceQuantity q);

// The bounds of each coil of a study, in its order of the coils.
using CoilBounds = std::vector<ToleranceBounds>;

// The errors of one coil for values of the quantities (turns rounded to whole turns).
CoilAsBuilt ErrorsOf(const std::array<long double, kQuantityCount>& values);

// The figures of one built design.
struct BuiltFigures {
  long double ballRadius = 0;    // m, at the study's tolerance; infinite when never exceeded
  long double cubeHalfSide = 0;  // m
  long double b0Change = 0;      // (|B(0)| - |B0 nominal|) / |B0 nominal|
  long double angle = 0;         // of B(0) from +Z, degrees
  long double gradient = 0;      // |grad B| at the centre (Frobenius norm), T/m
};

// The figures by the names the reports give them, in their order.
inline constexpr std::pair<const char*, long double BuiltFigures::*> kBuiltFigures[] = {
    {"ball_radius", &BuiltFigures::ballRadius},
    {"cube_half_side", &BuiltFigures::cubeHalfSide},
    {"b0_change", &BuiltFigures::b0Change},
    {"angle", &BuiltFigures::angle},
    {"gradient", &BuiltFigures::gradient}};

struct NominalFigures {
  BuiltFigures figures;
  Vector3 b0;
  Matrix3 gradient{};
};

struct SensitivityEntry {
  CoilIndex coil = LOW;   // the design's coil, in a study of a design's three coils
  std::size_t index = 0;  // the coil's place in the study's coils
  ToleranceQuantity quantity = kDx;
  BuiltFigures minus, plus;  // that error alone at -bound and at +bound
};

// The 5th, 50th and 95th percentiles of each figure over the samples (the nearest-rank value of
// the sorted samples).
struct FigurePercentiles {
  std::array<BuiltFigures, 3> at{};  // 5, 50, 95
};

// The largest common factor on the bounds that keeps the ball at least `targetBall` in a
// `confidence` fraction of the samples (the same draws, scaled) and leaves every coil built
// (BoundsLeavingNoCoil), found by bisection to 1/1000 of it; and for each quantity drawn alone
// at the scaled bounds, the `confidence` quantile of the largest deviation on the target ball:
// the quantity with the largest costs the most.
struct ToleranceBudget {
  long double targetBall = 0;
  long double confidence = 0;
  bool nominalReaches = false;  // the nominal design keeps the target ball at all
  long double factor = 0;
  // Every factor the search tried kept the ball: `factor` is the search's limit, and the bounds
  // may well allow more.
  bool factorAtSearchLimit = false;
  std::array<long double, kQuantityCount> aloneDeviation{};
  ToleranceQuantity costliest = kDx;
};

struct ToleranceStudyOptions {
  long double tolerance = 1E-3L;
  std::int64_t samples = 1000;
  std::uint64_t seed = 0;
  FieldModel model;
  std::optional<long double> targetBall;
  long double confidence = 0.95L;
  // Where a design's coils sit before any error: the drawn shifts and angles add to these (a
  // study of StudiedCoils takes them from its coils instead).
  CoilsAsBuilt base;
  // Asked before every evaluation of the field: a stop ends the study within a moment, in any
  // model, as incomplete.
  StopRequest stop;
};

// The errors `drawn` on top of `base`: shifts, angles, outer sizes and turns added.
CoilsAsBuilt Combined(const CoilsAsBuilt& base, const CoilsAsBuilt& drawn);

struct ToleranceStudy {
  NominalFigures nominal;
  std::vector<SensitivityEntry> sensitivity;  // the quantities with a bound, per coil
  FigurePercentiles percentiles;
  std::optional<ToleranceBudget> budget;
  bool complete = false;  // false when the progress callback stopped it
};

// The unit draws of one Monte Carlo sample, uniform in [-1, 1) per coil and quantity, from a
// generator seeded by a hash of (seed, sample): the same on any number of cores.
PerCoil<std::array<long double, kQuantityCount>> UnitDraws(std::uint64_t seed, std::int64_t sample);
// The same for `coils` coils, one after the other from the same generator: the first three are
// the three above.
std::vector<std::array<long double, kQuantityCount>> UnitDraws(std::uint64_t seed,
                                                               std::int64_t sample,
                                                               std::size_t coils);

// The figures of the design built with `errors`.
BuiltFigures FiguresOf(const CoilSystem& s, const CoilsAsBuilt& errors,
                       const ToleranceStudyOptions& options, long double nominalB0);
// The figures of `coils` built with `errors` (one per coil).
BuiltFigures FiguresOf(const StudiedCoils& coils, const StudyErrors& errors,
                       const ToleranceStudyOptions& options, long double nominalB0);

// Why `bounds` leave a coil of `s` unbuilt, or nothing: an outer length (width) smaller by its
// bound than the hole leaves no winding across those sides, and a turns bound that rounds to
// the coil's turns or more leaves none to carry the current. The study draws errors down to
// -bound, so such a bound gives figures of a system that cannot exist.
std::optional<std::string> BoundsLeavingNoCoil(const CoilSystem& s, const ToleranceBounds& bounds);
// The same for each coil of `coils` with its own bounds (one per coil).
std::optional<std::string> BoundsLeavingNoCoil(const StudiedCoils& coils, const CoilBounds& bounds);

// Called with the units of work done and the total; returning false stops the study.
using StudyProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// The whole study of a computed design with a field at its centre, on all cores.
// Every coil has the same bounds; the coils sit at options.base.
ToleranceStudy RunToleranceStudy(const CoilSystem& s, const ToleranceBounds& bounds,
                                 const ToleranceStudyOptions& options,
                                 const StudyProgress& progress);

// The same study of any coils, each with its own bounds (one per coil), in the model the coils
// were given (options.model names it) with a field at their centre. The sensitivities run coil
// by coil, each over the quantities its bounds give; the budget scales every coil's bounds by
// one factor and draws each quantity alone on every coil that has it.
ToleranceStudy RunToleranceStudy(const StudiedCoils& coils, const CoilBounds& bounds,
                                 const ToleranceStudyOptions& options,
                                 const StudyProgress& progress);

}  // namespace tessavar::analysis
