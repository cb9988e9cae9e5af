// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc fit: the system as built, from its measured field: the placements, turns,
// currents and background that fit a measurement campaign, with their uncertainties; or, with
// --plan, the uncertainties a planned campaign would give.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/calibration/fit_parameters.h"
#include "analysis/calibration/measurement.h"
#include "analysis/calibration/system_fit.h"
#include "analysis/field/stop_request.h"
#include "analysis/system/system_source.h"
#include "cli/commands/subcommands.h"
#include "cli/options/campaign_file.h"
#include "cli/options/model_option.h"
#include "cli/options/usage_error.h"
#include "cli/output/fit_json.h"
#include "cli/output/fit_text.h"
#include "cli/output/interruption.h"
#include "cli/output/output_file.h"
#include "cli/output/standard_output.h"
#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"
#include "commands/options/system_file.h"
#include "commands/options/tolerance_options.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// The uniform region is reported at the first of uniformity's default tolerances.
constexpr const char* kDefaultTolerance = "1E-3";

struct FitOptions {
  std::string campaign, free, coils, model, output, tolerance, targetField;
  bool coilsGiven = false, outputGiven = false, toleranceGiven = false, targetGiven = false;
  bool json = false;
  bool plan = false;
};

analysis::FreeKinds KindsOf(const std::string& text) {
  try {
    return analysis::ParseFreeKinds(text);
  } catch (const analysis::FreeParameterError& e) {
    throw UsageError(std::string("--free: ") + e.what());
  }
}

// The coils of --coils, each named once; a kind that moves coils must be free for them.
std::vector<std::string> CoilsOf(const FitOptions& o, const analysis::FreeKinds& kinds) {
  if (!o.coilsGiven)
    return {};
  if (!kinds.place && !kinds.shift && !kinds.turns)
    throw UsageError("--coils names the coils whose place, shift or turns are free, and --free " +
                     Quoted(o.free) + " frees none of them");
  std::vector<std::string> coils;
  std::set<std::string> seen;
  for (const std::string& name : options::SplitOptionValue(o.coils, ',')) {
    if (name.empty())
      throw UsageError("--coils " + Quoted(o.coils) + ": a coil's name is empty");
    if (!seen.insert(name).second)
      throw UsageError("--coils " + Quoted(o.coils) + ": " + Quoted(name) + " is named twice");
    coils.push_back(name);
  }
  return coils;
}

// The options a plan has no use for: it fits nothing.
void RequirePlanOptions(const FitOptions& o) {
  if (o.outputGiven || o.toleranceGiven || o.targetGiven)
    throw UsageError(
        "--plan reports the uncertainties a campaign would give and fits nothing: it takes no "
        "--output, --tolerance or --target-field");
}

// --output, opened before the work so that a path it cannot be written to is told first.
std::unique_ptr<OutputFile> OutputOf(const FitOptions& o) {
  if (!o.outputGiven)
    return nullptr;
  // The report goes to the standard output; a system file there would run into it.
  if (o.output == "-")
    throw UsageError("--output needs a file: the standard output carries the report");
  return std::make_unique<OutputFile>(o.output);
}

analysis::FitOutputs OutputsOf(const FitOptions& o) {
  analysis::FitOutputs outputs;
  outputs.tolerance = options::ParseTolerance(
      o.toleranceGiven ? o.tolerance : std::string(kDefaultTolerance), "--tolerance");
  if (o.targetGiven)
    outputs.targetField = options::ParsePoint(o.targetField, "--target-field");
  return outputs;
}

// The core's refusals in the program's terms: a campaign that cannot be fitted is a bad input
// file, free parameters that do not fit the system a bad option (both usage errors); a model
// the coils cannot be evaluated in, or a target no circuit gives any field for, a refused
// system, as field and uniformity refuse them. Ctrl+C stops the work within one evaluation.
template <class Work>
auto Guarded(const FitOptions& o, Work work) {
  const InterruptionWatch watch;
  try {
    auto report = work(analysis::StopRequest(&InterruptionWatch::Interrupted));
    ThrowIfInterrupted();
    return report;
  } catch (const analysis::CampaignError& e) {
    throw UsageError("the campaign file " + Quoted(o.campaign) + ": " + e.what());
  } catch (const analysis::FreeParameterError& e) {
    // --free was read already: what is left is a coil of --coils the system does not have.
    throw UsageError((o.coilsGiven ? "--coils: " : "") + std::string(e.what()));
  } catch (const analysis::SystemModelError& e) {
    throw RefusedDesign(e.what());
  } catch (const std::invalid_argument& e) {
    if (!o.targetGiven)
      throw;
    throw RefusedDesign(std::string("--target-field: ") + e.what());
  }
}

ExitStatus Run(const FitOptions& o) {
  const analysis::FreeKinds kinds = KindsOf(o.free);
  const std::vector<std::string> coils = CoilsOf(o, kinds);
  const ModelChoice model = ParseModel(o.model);
  if (o.plan)
    RequirePlanOptions(o);
  const analysis::FitOutputs outputs = o.plan ? analysis::FitOutputs{} : OutputsOf(o);
  const std::unique_ptr<OutputFile> file = OutputOf(o);
  Campaign campaign = ReadCampaignFile(o.campaign, o.plan ? CampaignUse::kPlan : CampaignUse::kFit);
  const analysis::CalibrationProblem problem{.system = std::move(campaign.system),
                                             .sets = std::move(campaign.sets),
                                             .kinds = kinds,
                                             .coils = coils,
                                             .model = model.model};
  if (o.plan) {
    const analysis::PlanReport report =
        Guarded(o, [&](const auto& stop) { return analysis::PlanCampaign(problem, stop); });
    if (o.json)
      std::fputs(PlanJson(report).c_str(), stdout);
    else
      PrintPlanReport(report);
    FinishStandardOutput();
    return ExitStatus::kDone;
  }
  const analysis::FitReport report =
      Guarded(o, [&](const auto& stop) { return analysis::FitSystem(problem, outputs, stop); });
  if (o.json)
    std::fputs(FitJson(report).c_str(), stdout);
  else
    PrintFitReport(report, campaign.pointsFiles);
  FinishStandardOutput();
  // A fit that did not converge has no system to give: the file is left as it was.
  if (!report.converged) {
    std::fprintf(stderr, "tessavar-calc fit: the fit did not converge (%s)%s\n",
                 ShownMessage(report.solverMessage).c_str(),
                 file ? "; --output was not written" : "");
    return ExitStatus::kRefused;
  }
  if (file) {
    // What is written, every subcommand reads back by the system file's rules.
    if (const auto problemText = options::SystemProblem(report.fitted))
      throw RefusedDesign("the fitted system breaks a rule of the system files (" + *problemText +
                          "); --output was not written");
    file->Write(options::SystemFileText(report.fitted));
    file->Commit();
  }
  return ExitStatus::kDone;
}

}  // namespace

Subcommand AddFitCommand(CLI::App& program) {
  auto o = std::make_shared<FitOptions>();
  CLI::App* command = program.add_subcommand(
      "fit",
      "Fit the placements, turns, currents and background of a built system to its measured "
      "field (a campaign of measurement sets), with the uncertainty of each; or, with --plan, "
      "the uncertainties a planned campaign would give");
  command
      ->add_option("--campaign", o->campaign,
                   "The campaign: a JSON file {\"system\": FILE, \"sigma\": T, \"sets\": "
                   "[{\"currents\": {CIRCUIT: A, ...}, \"points\": FILE}, ...]}, the system a "
                   "system or design file, each points file CSV or .npy of x,y,z,Bx,By,Bz[,sigma]")
      ->type_name("FILE")
      ->required();
  command
      ->add_option("--free", o->free,
                   "What the fit moves, a comma list of place (dx, dy, dz, rx, ry, rz of each "
                   "coil), shift (dx, dy, dz), turns (a factor per coil), current (a factor per "
                   "circuit), background (Bx, By, Bz) and gradient (5 components)")
      ->type_name("KINDS")
      ->required();
  command
      ->add_option("--coils", o->coils,
                   "The coils whose place, shift or turns are free, a comma list of names "
                   "(default: every coil)")
      ->type_name("NAMES")
      ->each([o](const std::string&) { o->coilsGiven = true; });
  AddModelOption(*command, o->model);
  command
      ->add_option("--output", o->output,
                   "Write the fitted system here as a system file (completed or not at all; not "
                   "when the fit did not converge)")
      ->type_name("FILE")
      ->each([o](const std::string&) { o->outputGiven = true; });
  command
      ->add_option("--tolerance", o->tolerance,
                   "The largest relative deviation |B - B0| / |B0| of the uniform region "
                   "reported as described and as fitted (default 1E-3)")
      ->type_name("E")
      ->each([o](const std::string&) { o->toleranceGiven = true; });
  command
      ->add_option("--target-field", o->targetField,
                   "Also report the circuits' currents that give BX,BY,BZ (T) at the centre on "
                   "the system as fitted, with the fitted background")
      ->type_name("BX,BY,BZ")
      ->each([o](const std::string&) { o->targetGiven = true; });
  command->add_flag("--plan", o->plan,
                    "Fit nothing: report the uncertainty each free parameter would get from the "
                    "campaign's points at its sigma (the points files need no field columns)");
  command->add_flag("--json", o->json,
                    "Print one JSON object: parameters, covariance, correlations, undetermined, "
                    "sigma, sets, chi2, values, degrees_of_freedom, region, target_field (SI, "
                    "turn angles in degrees)");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
