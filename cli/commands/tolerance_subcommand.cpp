// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc tolerance: what manufacturing errors of the coils do to the uniform region, B0
// and the gradient at the centre: one error at a time, a Monte Carlo over built designs, and the
// placement accuracy a promised ball needs.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "analysis/field/field_model.h"
#include "analysis/study/system_study_coils.h"
#include "analysis/study/tolerance_report.h"
#include "calc/field.h"
#include "cli/commands/subcommands.h"
#include "cli/options/design_inputs.h"
#include "cli/options/model_option.h"
#include "cli/options/placement_option.h"
#include "cli/options/system_inputs.h"
#include "cli/options/usage_error.h"
#include "cli/output/interruption.h"
#include "cli/output/progress_bar.h"
#include "cli/output/report_json.h"
#include "cli/output/system_notes.h"
#include "commands/options/option_numbers.h"
#include "commands/options/placement_options.h"
#include "commands/options/study_options.h"
#include "commands/options/tolerance_options.h"

namespace tessavar::cli {

namespace {

using analysis::BuiltFigures;
using analysis::kQuantityCount;
using analysis::ToleranceQuantity;

// The texts of the command line, with defaults written as a user would type them so that they pass
// the same parsers. bounds and places can hold several entries; how one is read depends on whether
// a design or a system is studied.
struct ToleranceCommandOptions {
  DesignOptions design;
  SystemOptions system;
  std::string model, tolerance = "1E-3", samples = "1000", targetBall, confidence = "0.95";
  std::string seed = "1";
  std::vector<std::string> places, bounds;
  bool json = false;
};

// Five significant digits, so 0.0123456 gives "0.012346". An infinite figure stands for one that
// does not exist and is shown as "none". 32 characters hold any result of this format.
std::string Figure(long double v) {
  if (std::isinf(v))
    return "none";
  char text[32];
  std::snprintf(text, sizeof text, "%.5Lg", v);
  return text;
}

// The widths must match those of the heading in PrintTable, and the order of the figures its
// column names. A label longer than 22 characters is not cut; it pushes its row to the right.
void PrintFiguresRow(const char* label, const BuiltFigures& f) {
  std::printf("%-22s %12s %12s %12s %12s %12s\n", label, Figure(f.ballRadius).c_str(),
              Figure(f.cubeHalfSide).c_str(), Figure(f.b0Change).c_str(), Figure(f.angle).c_str(),
              Figure(f.gradient).c_str());
}

// The bound of quantity q on every coil that has one, or NaN when the coils' bounds differ.
long double CommonBound(const analysis::ToleranceReport& report, int q) {
  // 0 means that no bound has been met yet, and is also the result when no coil has one.
  // PrintTable skips the quantity then.
  long double common = 0;
  for (const analysis::ToleranceBounds& b : report.coilBounds) {
    // A coil without a bound is passed over, not counted as different: bounds 0.001, 0 and 0.001
    // give 0.001, while 0.001 and 0.002 give NaN.
    if (b[q] == 0)
      continue;
    if (common != 0 && b[q] != common)
      return std::nanl("");
    common = b[q];
  }
  return common;
}

// Prints the nominal figures, the single errors, the percentiles and last the budget, if there is
// one. The two early returns are in the budget part, so anything to be printed in all cases has to
// stand above it.
void PrintTable(const analysis::ToleranceReport& report) {
  const analysis::ToleranceStudy& study = report.study;
  // The noun for the lines below that count what was built, so they read rightly for either kind
  // of study.
  const char* built = report.ofSystem ? "systems" : "designs";
  if (report.ofSystem)
    std::printf(
        "Tolerance study of the system (%s model, mu0 %s): the region within %Lg of the "
        "centre field\n",
        report.model.c_str(), report.mu0.c_str(), report.tolerance);
  else
    std::printf("Tolerance study (%s model): the region within %Lg of the centre field\n",
                report.model.c_str(), report.tolerance);
  std::printf("%-22s %12s %12s %12s %12s %12s\n", "", "ball (m)", "cube (m)", "dB0/B0",
              "angle (deg)", "|grad B| T/m");
  PrintFiguresRow("nominal", study.nominal.figures);
  if (!study.sensitivity.empty())
    std::printf("One error at a time, at -bound and +bound:\n");
  // An entry's index picks both the coil's name and its bounds, so the two lists of the report
  // must be in the same order.
  for (const analysis::SensitivityEntry& e : study.sensitivity) {
    const std::string& coil = report.coils[e.index];
    const long double bound = report.coilBounds[e.index][e.quantity];
    char label[160];
    // The sign is part of the format and the bound itself is printed without one. A very long coil
    // name is cut at the buffer's size instead of overrunning it.
    std::snprintf(label, sizeof label, "%s %s -%Lg", coil.c_str(),
                  analysis::QuantityName(e.quantity), bound);
    PrintFiguresRow(label, e.minus);
    std::snprintf(label, sizeof label, "%s %s +%Lg", coil.c_str(),
                  analysis::QuantityName(e.quantity), bound);
    PrintFiguresRow(label, e.plus);
  }
  // The casts give printf exactly the types its formats name, whatever integer types the report
  // uses.
  std::printf("Monte Carlo over %lld built %s (seed %llu), percentiles:\n",
              static_cast<long long>(report.samples), built,
              static_cast<unsigned long long>(report.seed));
  const char* labels[3] = {"5th", "50th", "95th"};
  // The labels follow the order of percentiles.at, from the 5th to the 95th.
  for (int i = 0; i < 3; ++i)
    PrintFiguresRow(labels[i], study.percentiles.at[i]);
  if (!study.budget)
    return;
  const analysis::ToleranceBudget& g = *study.budget;
  // If even the coils without errors miss the target, no factor on the bounds has a meaning, so
  // none is printed.
  if (!g.nominalReaches) {
    std::printf("Even the %s without errors keeps no ball of %Lg m within %Lg.\n",
                report.ofSystem ? "system" : "design", g.targetBall, report.tolerance);
    return;
  }
  // The search ended at its largest factor with the ball still kept. The number is then a lower
  // limit for the true factor, and the text says so.
  if (g.factorAtSearchLimit) {
    std::printf(
        "A ball of %Lg m is kept in %Lg of the built %s with the bounds times %.4Lg, the "
        "largest factor the search tries; larger bounds may keep it too:\n",
        g.targetBall, g.confidence, built, g.factor);
  } else {
    std::printf("A ball of %Lg m is kept in %Lg of the built %s with the bounds times %.4Lg:\n",
                g.targetBall, g.confidence, built, g.factor);
  }
  for (int q = 0; q < kQuantityCount; ++q) {
    // Three cases: 0 for no bound, which is skipped; NaN for bounds that differ between coils;
    // otherwise the shared bound. NaN is not equal to 0, so it passes the test below and gets its
    // line.
    const long double bound = CommonBound(report, q);
    if (bound == 0)
      continue;
    const auto quantity = static_cast<ToleranceQuantity>(q);
    // Holds the bound the budget allows: a factor of 0.5 on a bound of 0.002 prints 0.001.
    // Differing bounds have no single number, hence the words in its place.
    char scaled[32];
    if (std::isnan(bound))
      std::snprintf(scaled, sizeof scaled, "(per coil)");
    else
      std::snprintf(scaled, sizeof scaled, "%12.4Lg", g.factor * bound);
    // The deviation is that of this error acting alone. The mark goes to the one quantity the
    // study names as the costliest.
    std::printf("  %-6s %12s   alone: deviation %.4Lg on the ball%s\n",
                analysis::QuantityName(quantity), scaled, g.aloneDeviation[q],
                quantity == g.costliest ? "  (costs the most)" : "");
  }
}

// Sets what a design and a system share. Confidence, target ball and placement are left to the
// callers.
void SetStudyOptions(const ToleranceCommandOptions& o, const ModelChoice& model,
                     analysis::ToleranceStudyOptions& settings) {
  settings.tolerance = options::ParseTolerance(o.tolerance, "--tolerance");
  settings.samples = options::ParseSampleCount(o.samples, "--samples");
  settings.seed = options::ParseSeed(o.seed, "--seed");
  settings.model = model.model;
}

// Runs the study with the progress bar and Ctrl+C, and prints its report.
ExitStatus RunAndPrint(
    const ToleranceCommandOptions& o, analysis::ToleranceStudyOptions settings,
    const std::function<analysis::ToleranceReport(const analysis::ToleranceStudyOptions&,
                                                  const analysis::StudyProgress&)>& study) {
  // Stays alive while the study runs, since both the stop function and the progress callback ask
  // for its interruption.
  const InterruptionWatch watch;
  settings.stop = &InterruptionWatch::Interrupted;
  analysis::ToleranceReport report;
  {
    // The inner block ends the bar before anything else is printed, so that the report or the
    // message does not run into it.
    std::unique_ptr<ProgressBar> bar;
    // The bar is made at the first call, as the total is not known earlier. Returning false asks
    // the study to stop, which is how Ctrl+C reaches it between steps.
    report = study(settings, [&](std::int64_t done, std::int64_t total) {
      if (!bar)
        bar = std::make_unique<ProgressBar>(total);
      bar->Show(done);
      return !InterruptionWatch::Interrupted();
    });
  }
  // A study cut short has percentiles of too few samples, so nothing of it is printed on stdout.
  if (!report.study.complete) {
    std::fprintf(stderr, "tessavar-calc tolerance: interrupted\n");
    return ExitStatus::kInterrupted;
  }
  if (o.json)
    std::fputs(ToleranceJson(report).c_str(), stdout);
  else
    PrintTable(report);
  return ExitStatus::kDone;
}

// Also true for an empty list of coils.
bool AllZero(const analysis::CoilBounds& bounds) {
  return std::all_of(bounds.begin(), bounds.end(), [](const analysis::ToleranceBounds& b) {
    return std::all_of(b.begin(), b.end(), [](long double v) { return v == 0; });
  });
}

// Studies a system. Placements and bounds may name coils, so they can be parsed only after the
// system is loaded.
ExitStatus RunSystem(const ToleranceCommandOptions& o) {
  const ModelChoice model = ParseModel(o.model);
  analysis::ToleranceStudyOptions settings;
  SetStudyOptions(o, model, settings);
  settings.confidence = options::ParseConfidence(o.confidence, "--confidence");
  std::optional<analysis::TargetDrive> drive;
  const analysis::System system = LoadDrivenSystem(o.system, model.model, &drive);
  const analysis::SystemAsBuilt placement = options::ParseSystemPlacements(o.places, system);
  const analysis::CoilBounds bounds = options::ParseSystemErrorBounds(o.bounds, system);
  // The budget looks for a factor on the bounds, and any factor times 0 stays 0, so a target
  // without bounds is refused. Without a target, bounds of zero are let through here.
  if (!o.targetBall.empty()) {
    settings.targetBall = options::ParseTargetBall(o.targetBall, "--target-ball");
    if (AllZero(bounds))
      throw UsageError("--target-ball scales the bounds of --tol, and none is given");
  }
  // An optional, so that the coils can be built inside the try and still be used after it.
  std::optional<analysis::SystemStudyCoils> coils;
  try {
    coils.emplace(system, placement, model.model);
  } catch (const analysis::SystemModelError& e) {
    throw UsageError(std::string("--model: ") + e.what());
  }
  // Bounds large enough to leave a coil without a body are refused before the study, not met in
  // the middle of the draws.
  if (const auto problem = analysis::BoundsLeavingNoCoil(*coils, bounds))
    throw UsageError("--tol: " + *problem);
  // The deviation needs a field at the centre.
  if (!analysis::HasCentreField(*coils->Built({})))
    throw RefusedDesign(std::string(analysis::kNoCentreField));
  // The study runs at the currents set: told beside the report, as beside a table.
  if (drive)
    PrintSystemNotes("tolerance", SystemNoteLines(system, drive));
  // The lambda refers to locals of this function; that holds because RunAndPrint calls it before
  // returning.
  return RunAndPrint(o, settings, [&](const auto& s, const auto& progress) {
    return analysis::StudySystemTolerances(system, placement, bounds, s, progress);
  });
}

// Studies a design, or hands over to RunSystem. The options are parsed first and the design
// computed after them, so a mistyped option is told without that work.
ExitStatus Run(const ToleranceCommandOptions& o) {
  RequireOneDescription(o.design, o.system);
  if (SystemGiven(o.system))
    return RunSystem(o);
  const ModelChoice model = ParseModel(o.model);
  const analysis::CoilsAsBuilt placement = ParsePlacements(o.places);
  const analysis::ToleranceBounds bounds = options::ParseErrorBounds(o.bounds);
  analysis::ToleranceStudyOptions settings;
  SetStudyOptions(o, model, settings);
  // The design's placement travels in the settings, whereas StudySystemTolerances takes it as an
  // argument of its own.
  settings.base = placement;
  if (!o.targetBall.empty()) {
    settings.targetBall = options::ParseTargetBall(o.targetBall, "--target-ball");
    // The same rule as AllZero in RunSystem, for the one set of bounds that a design's coils
    // share.
    options::RequireBoundsToScale(bounds, "--target-ball", "--tol");
  }
  settings.confidence = options::ParseConfidence(o.confidence, "--confidence");
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  // Needs the computed coils, as whether a bound is too large depends on their size.
  if (const auto problem = analysis::BoundsLeavingNoCoil(d.system, bounds))
    throw UsageError("--tol: " + *problem);
  // The deviation needs a field at the centre.
  MakeDeviationSource(model.model, d.system, placement);
  // d and bounds are captured by reference and outlive the call; the settings come back as s with
  // the stop function added.
  return RunAndPrint(o, settings, [&](const auto& s, const auto& progress) {
    return analysis::StudyTolerances(d.system, bounds, s, progress);
  });
}

}  // namespace

// The shared options outlive this function through the returned run, which reads them after
// parsing.
Subcommand AddToleranceCommand(CLI::App& program) {
  auto o = std::make_shared<ToleranceCommandOptions>();
  CLI::App* command = program.add_subcommand(
      "tolerance",
      "What independent uniform manufacturing errors of each coil do to the uniform ball and "
      "cube, B0 and the gradient at the centre: one at a time, a Monte Carlo, and the bounds "
      "a target ball allows");
  AddDesignOptions(*command, o->design);
  AddSystemOptions(*command, o->system);
  // The form with a coil's name is described here but read in RunSystem; a design's bounds go
  // through ParseErrorBounds, which is given no coils to name.
  command
      ->add_option("--tol", o->bounds,
                   "The bound of one error, drawn uniform in [-BOUND, BOUND] for each coil on its "
                   "own: dx, dy, dz (m), rx, ry, rz (degrees), a2, b2 (m: the outer length or "
                   "width came out that much larger on the nominal hole, so the mean turn grows "
                   "by half of it and the turns stay as counted), turns (whole turns, rounded); "
                   "repeatable. With --system, COIL:QUANTITY=BOUND bounds that coil's alone")
      ->type_name("QUANTITY=BOUND");
  command
      ->add_option("--tolerance", o->tolerance,
                   "The largest relative deviation |B - B0| / |B0| of the region "
                   "(default 1E-3)")
      ->type_name("E");
  command->add_option("--samples", o->samples, "Built designs drawn (default 1000)")
      ->type_name("N");
  command
      ->add_option("--seed", o->seed,
                   "The seed of the draws (default 1): the same seed gives the same numbers on "
                   "any number of cores")
      ->type_name("S");
  command
      ->add_option("--target-ball", o->targetBall,
                   "Find the largest common factor on all bounds that keeps a ball of this "
                   "radius (m) in the --confidence fraction of the samples")
      ->type_name("R");
  command->add_option("--confidence", o->confidence, "The fraction for --target-ball (0.95)")
      ->type_name("C");
  AddModelOption(*command, o->model);
  AddPlaceOption(*command, o->places);
  command->add_flag("--json", o->json,
                    "Print one JSON object: nominal, sensitivity, samples, seed, percentiles, "
                    "budget");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
