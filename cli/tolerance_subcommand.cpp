// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc tolerance: what manufacturing errors of the coils do to the uniform region, B0
// and the gradient at the centre: one error at a time, a Monte Carlo over built designs, and the
// placement accuracy a promised ball needs.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "analysis/tolerance_study.h"
#include "calc/field.h"
#include "cli/design_inputs.h"
#include "cli/interruption.h"
#include "cli/model_option.h"
#include "cli/placement_option.h"
#include "cli/progress_bar.h"
#include "cli/range_options.h"
#include "cli/subcommands.h"
#include "cli/tolerance_options.h"
#include "cli/usage_error.h"

namespace tessavar::cli {

namespace {

using analysis::BuiltFigures;
using analysis::kQuantityCount;
using analysis::ToleranceQuantity;

// Turns the texts of the tolerance subcommand into a study request, runs the study and prints it
// as one JSON object or as a table. AddToleranceCommand binds the options to one shared
// ToleranceCommandOptions, and the closure it returns hands them to Run after parsing. Run checks
// the option texts first, then computes the design and calls RunToleranceStudy. The same bounds,
// indexed by ToleranceQuantity, go to the study and to the printers, so both speak of the same
// errors.
struct ToleranceCommandOptions {
  DesignOptions design;
  // Numbers stay texts until Run reads them, so that the number rules of the command line apply
  // instead of CLI11's. An empty targetBall means that no budget is asked for.
  std::string model, tolerance = "1E-3", samples = "1000", targetBall, confidence = "0.95";
  // Unlike the numbers above, the seed is converted by CLI11 itself, so ParseCount's rules do not
  // apply to it.
  std::uint64_t seed = 1;
  std::vector<std::string> places, bounds;
  bool json = false;
};

// "dx=0.001" ... ; each quantity once, each bound a finite number of 0 or more.
analysis::ToleranceBounds ParseBounds(const std::vector<std::string>& texts) {
  // Starts at zero for each quantity, and the printers take a zero bound as an error that is not
  // studied. "dy=0.002" alone sets the entry of dy to 0.002 and leaves the others at 0.
  analysis::ToleranceBounds bounds{};
  // The bounds alone cannot show a repetition, because a quantity given as 0 looks like one not
  // given: "dx=0" followed by "dx=1" is refused only thanks to this set.
  std::set<int> seen;
  for (const std::string& text : texts) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
      throw UsageError("--tol '" + text + "' is not of the form QUANTITY=BOUND");
    const std::string name = text.substr(0, equals);
    int q = 0;
    // Exact, case-sensitive search. The range is tested first, so QuantityName is not asked for
    // the index kQuantityCount, which here means "not found".
    while (q < kQuantityCount && name != analysis::QuantityName(static_cast<ToleranceQuantity>(q)))
      ++q;
    if (q == kQuantityCount)
      throw UsageError("--tol '" + text + "': no quantity is called '" + name +
                       "' (they are dx, dy, dz, rx, ry, rz, a2, b2, turns)");
    if (!seen.insert(q).second)
      throw UsageError("--tol: the quantity " + name + " is given twice");
    const long double bound = ParseOptionNumber(text.substr(equals + 1), "--tol");
    // NaN compares false with 0 and would pass the second test, so the finiteness test has to
    // stay.
    if (!std::isfinite(bound) || bound < 0)
      throw UsageError("--tol '" + text + "': the bound must be a finite number of 0 or more");
    bounds[q] = bound;
  }
  return bounds;
}

nlohmann::ordered_json JsonNumber(long double v) {
  // JSON has no infinity or NaN, so such a figure becomes null. Readers of the output must expect
  // null wherever this function is used.
  if (!std::isfinite(v))
    return nullptr;
  return static_cast<double>(v);
}

nlohmann::ordered_json JsonFigures(const BuiltFigures& f) {
  nlohmann::ordered_json out;
  // Each entry pairs a JSON name with a pointer to a member of BuiltFigures. A figure added to
  // that table appears here and in the percentiles by itself, but PrintFiguresRow lists its
  // columns by hand.
  for (const auto& [name, figure] : analysis::kBuiltFigures)
    out[name] = JsonNumber(f.*figure);
  return out;
}

void PrintJson(const analysis::ToleranceStudy& study, const analysis::ToleranceBounds& bounds,
               const analysis::ToleranceStudyOptions& o, const std::string& model) {
  // An ordered_json keeps the order of insertion, so the order of the assignments below is the
  // order of the keys in the output.
  nlohmann::ordered_json out;
  out["tolerance"] = static_cast<double>(o.tolerance);
  out["bounds"] = nlohmann::ordered_json::object();
  // Zero bounds are left out: with only dx=0.001 given, the object holds the single key "dx".
  for (int q = 0; q < kQuantityCount; ++q)
    if (bounds[q] != 0)
      out["bounds"][analysis::QuantityName(static_cast<ToleranceQuantity>(q))] =
          static_cast<double>(bounds[q]);
  nlohmann::ordered_json nominal = JsonFigures(study.nominal.figures);
  const Vector3& b = study.nominal.b0;
  // A braced list of plain numbers becomes a JSON array, whereas the lists of pairs that start
  // with a string, further down, become objects.
  nominal["b0"] = {static_cast<double>(b.x), static_cast<double>(b.y), static_cast<double>(b.z)};
  nominal["gradient_matrix"] = nlohmann::ordered_json::array();
  for (const Vector3& row : study.nominal.gradient)
    nominal["gradient_matrix"].push_back(
        {static_cast<double>(row[0]), static_cast<double>(row[1]), static_cast<double>(row[2])});
  out["nominal"] = nominal;
  out["sensitivity"] = nlohmann::ordered_json::array();
  for (const analysis::SensitivityEntry& e : study.sensitivity) {
    out["sensitivity"].push_back({{"coil", CoilName(e.coil)},
                                  {"quantity", analysis::QuantityName(e.quantity)},
                                  {"bound", static_cast<double>(bounds[e.quantity])},
                                  {"minus", JsonFigures(e.minus)},
                                  {"plus", JsonFigures(e.plus)}});
  }
  out["samples"] = o.samples;
  out["seed"] = o.seed;
  out["percentiles"] = nlohmann::ordered_json::object();
  // Grouped by figure and then by percentile, the other way round from the table, whose rows are
  // the percentiles. The positions 0, 1 and 2 of `at` stand for 5, 50 and 95 in both printers.
  for (const auto& [name, figure] : analysis::kBuiltFigures) {
    out["percentiles"][name] = {{"5", JsonNumber(study.percentiles.at[0].*figure)},
                                {"50", JsonNumber(study.percentiles.at[1].*figure)},
                                {"95", JsonNumber(study.percentiles.at[2].*figure)}};
  }
  // Without a budget in the study the key "budget" is absent, not null.
  if (study.budget) {
    const analysis::ToleranceBudget& g = *study.budget;
    nlohmann::ordered_json budget;
    budget["target_ball"] = static_cast<double>(g.targetBall);
    budget["confidence"] = static_cast<double>(g.confidence);
    budget["reachable"] = g.nominalReaches;
    budget["factor"] = static_cast<double>(g.factor);
    budget["bounds"] = nlohmann::ordered_json::object();
    budget["alone_deviation"] = nlohmann::ordered_json::object();
    for (int q = 0; q < kQuantityCount; ++q) {
      if (bounds[q] == 0)
        continue;
      const char* name = analysis::QuantityName(static_cast<ToleranceQuantity>(q));
      // The factor scales the bounds as given: a bound of 0.002 with a factor of 0.5 is reported
      // as 0.001.
      budget["bounds"][name] = static_cast<double>(g.factor * bounds[q]);
      budget["alone_deviation"][name] = JsonNumber(g.aloneDeviation[q]);
    }
    // The explicit ordered_json is needed: a plain `const char*` beside nullptr would make the
    // whole expression a `const char*`, and the library would then read a null pointer as a
    // string.
    budget["costliest"] =
        g.nominalReaches ? nlohmann::ordered_json(analysis::QuantityName(g.costliest)) : nullptr;
    out["budget"] = budget;
  }
  out["model"] = model;
  std::printf("%s\n", out.dump().c_str());
}

std::string Figure(long double v) {
  // An infinite figure has no number to show. Others get five significant digits: 0.0123456 gives
  // "0.012346".
  if (std::isinf(v))
    return "none";
  char text[32];
  std::snprintf(text, sizeof text, "%.5Lg", v);
  return text;
}

// The widths here must match those of the heading in PrintTable, and the five figures must keep
// the order of its columns.
void PrintFiguresRow(const char* label, const BuiltFigures& f) {
  std::printf("%-22s %12s %12s %12s %12s %12s\n", label, Figure(f.ballRadius).c_str(),
              Figure(f.cubeHalfSide).c_str(), Figure(f.b0Change).c_str(), Figure(f.angle).c_str(),
              Figure(f.gradient).c_str());
}

void PrintTable(const analysis::ToleranceStudy& study, const analysis::ToleranceBounds& bounds,
                const analysis::ToleranceStudyOptions& o, const std::string& model) {
  std::printf("Tolerance study (%s model): the region within %Lg of the centre field\n",
              model.c_str(), o.tolerance);
  std::printf("%-22s %12s %12s %12s %12s %12s\n", "", "ball (m)", "cube (m)", "dB0/B0",
              "angle (deg)", "|grad B| T/m");
  PrintFiguresRow("nominal", study.nominal.figures);
  if (!study.sensitivity.empty())
    std::printf("One error at a time, at -bound and +bound:\n");
  for (const analysis::SensitivityEntry& e : study.sensitivity) {
    char label[64];
    // Each entry gives two rows, the first with the error at minus its bound and the second at
    // plus: a bound of 0.001 ends the labels in "-0.001" and "+0.001".
    std::snprintf(label, sizeof label, "%s %s -%Lg", CoilName(e.coil),
                  analysis::QuantityName(e.quantity), bounds[e.quantity]);
    PrintFiguresRow(label, e.minus);
    std::snprintf(label, sizeof label, "%s %s +%Lg", CoilName(e.coil),
                  analysis::QuantityName(e.quantity), bounds[e.quantity]);
    PrintFiguresRow(label, e.plus);
  }
  std::printf("Monte Carlo over %lld built designs (seed %llu), percentiles:\n",
              static_cast<long long>(o.samples), static_cast<unsigned long long>(o.seed));
  const char* labels[3] = {"5th", "50th", "95th"};
  for (int i = 0; i < 3; ++i)
    PrintFiguresRow(labels[i], study.percentiles.at[i]);
  if (!study.budget)
    return;
  const analysis::ToleranceBudget& g = *study.budget;
  // When even the nominal design misses the target, no factor or scaled bounds are printed, only
  // this one statement.
  if (!g.nominalReaches) {
    std::printf("Even the design without errors keeps no ball of %Lg m within %Lg.\n", g.targetBall,
                o.tolerance);
    return;
  }
  std::printf("A ball of %Lg m is kept in %Lg of the built designs with the bounds times %.4Lg:\n",
              g.targetBall, g.confidence, g.factor);
  for (int q = 0; q < kQuantityCount; ++q) {
    // Skips the same zero bounds as the JSON output, so both list the same quantities.
    if (bounds[q] == 0)
      continue;
    const auto quantity = static_cast<ToleranceQuantity>(q);
    std::printf("  %-6s %12.4Lg   alone: deviation %.4Lg on the ball%s\n",
                analysis::QuantityName(quantity), g.factor * bounds[q], g.aloneDeviation[q],
                quantity == g.costliest ? "  (costs the most)" : "");
  }
}

// Each text is checked before the design is computed, so a malformed option is reported without
// waiting for a calculation. UsageError passes through to the caller.
ExitStatus Run(const ToleranceCommandOptions& o) {
  const ModelChoice model = ParseModel(o.model);
  const analysis::CoilsAsBuilt placement = ParsePlacements(o.places);
  const analysis::ToleranceBounds bounds = ParseBounds(o.bounds);
  analysis::ToleranceStudyOptions options;
  // ParseTolerances takes a list and returns one value for each text, so a list of one always has
  // a front. It also enforces the range from kFinestTolerance to below 1.
  options.tolerance = ParseTolerances({o.tolerance}).front();
  options.samples = ParseCount(o.samples, "--samples");
  options.seed = o.seed;
  options.model = model.model;
  options.base = placement;
  if (!o.targetBall.empty()) {
    const long double r = ParseOptionNumber(o.targetBall, "--target-ball");
    // Written as a negation so that NaN, for which r > 0 is false, is refused along with zero and
    // negative radii.
    if (!(r > 0) || !std::isfinite(r))
      throw UsageError("--target-ball '" + o.targetBall + "' is not a radius above 0");
    options.targetBall = r;
  }
  options.confidence = ParseOptionNumber(o.confidence, "--confidence");
  // Both ends are excluded, and the negation refuses NaN as well.
  if (!(options.confidence > 0 && options.confidence < 1))
    throw UsageError("--confidence '" + o.confidence + "' is not a fraction between 0 and 1");
  const CalculatedDesign d = ComputeAcceptedDesign(o.design);
  // The deviation needs a field at the centre.
  MakeDeviationSource(model.model, d.system, placement);

  // Lives until Run returns, so it covers the whole study. The study can learn of an interruption
  // in two ways: through options.stop and through the result of the progress callback.
  const InterruptionWatch watch;
  options.stop = &InterruptionWatch::Interrupted;
  analysis::ToleranceStudy study;
  {
    // The inner block destroys the bar before any message or result is printed.
    std::unique_ptr<ProgressBar> bar;
    study = analysis::RunToleranceStudy(d.system, bounds, options,
                                        [&](std::int64_t done, std::int64_t total) {
                                          // The total is first known when the study reports
                                          // progress, so the bar is made on the first call and
                                          // reused afterwards.
                                          if (!bar)
                                            bar = std::make_unique<ProgressBar>(total);
                                          bar->Show(done);
                                          return !InterruptionWatch::Interrupted();
                                        });
  }
  // An interrupted study prints none of its figures, only a note on the standard error, and has
  // its own exit status.
  if (!study.complete) {
    std::fprintf(stderr, "tessavar-calc tolerance: interrupted\n");
    return ExitStatus::kInterrupted;
  }
  const std::string name = analysis::FieldModelName(options.model);
  if (o.json)
    PrintJson(study, bounds, options, name);
  else
    PrintTable(study, bounds, options, name);
  return ExitStatus::kDone;
}

}  // namespace

Subcommand AddToleranceCommand(CLI::App& program) {
  // CLI11 keeps references to these fields and fills them when the line is parsed, after this
  // function has returned. Shared ownership keeps them alive until then.
  auto o = std::make_shared<ToleranceCommandOptions>();
  CLI::App* command = program.add_subcommand(
      "tolerance",
      "What independent uniform manufacturing errors of each coil do to the uniform ball and "
      "cube, B0 and the gradient at the centre: one at a time, a Monte Carlo, and the bounds "
      "a target ball allows");
  AddDesignOptions(*command, o->design);
  command
      ->add_option("--tol", o->bounds,
                   "The bound of one error, drawn uniform in [-BOUND, BOUND] for each coil on its "
                   "own: dx, dy, dz (m), rx, ry, rz (degrees), a2, b2 (m: the outer length or "
                   "width came out that much larger on the nominal hole, so the mean turn grows "
                   "by half of it and the turns stay as counted), turns (whole turns, rounded); "
                   "repeatable")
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
  // The closure holds the only lasting owner of the options, so the returned `run` must be kept at
  // least until parsing is over, even if it is not called.
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
