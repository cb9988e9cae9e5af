// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc optimise: the outer coils adjusted, the central coil kept, for the largest
// uniform ball or cube or for a flat axial field.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/field/design_source.h"
#include "analysis/field/stop_request.h"
#include "analysis/study/optimise.h"
#include "analysis/study/optimise_report.h"
#include "analysis/study/system_optimise_report.h"
#include "analysis/system/system_contact.h"
#include "cli/commands/subcommands.h"
#include "cli/options/design_inputs.h"
#include "cli/options/model_option.h"
#include "cli/options/system_inputs.h"
#include "cli/options/usage_error.h"
#include "cli/output/interruption.h"
#include "cli/output/output_file.h"
#include "cli/output/report_json.h"
#include "cli/output/standard_output.h"
#include "cli/output/system_notes.h"
#include "commands/options/optimise_options.h"
#include "commands/options/system_file.h"
#include "commands/options/tolerance_options.h"
#include "commands/read_inputs.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// The option texts of both searches. Run uses the design part for the three coils; RunSystem uses
// the system part and refuses the options that shape the other search. Objective, tolerance,
// evaluations and model serve both.
struct OptimiseOptions {
  DesignOptions design;
  SystemOptions system;
  std::string output;
  // Set by the parser's callback even for an empty name, which then reaches OutputFile instead of
  // counting as left out.
  bool outputGiven = false;
  std::string objective = "ball";
  std::string tolerance = "1E-3";
  std::vector<std::string> vary;
  bool asymmetric = false;
  bool varyHeight = false;
  // Empty when not given. RequireNoDesignSpace relies on that to tell whether a range was typed.
  std::string shiftRange, a2Range, b2Range, heightRange;
  std::string evaluations = "300";
  std::string designOut;
  bool designOutGiven = false;  // so that an empty name is refused, not dropped
  bool json = false;
  std::string model;
};

// Turns the texts into the request for the three coils' search. The stop function and
// thinTurnFirst are not set here; Run adds them once the watch and the model exist.
analysis::OptimiseRequest RequestOf(const OptimiseOptions& o) {
  analysis::OptimiseRequest request;
  request.objective = options::ObjectiveNamed(o.objective, "--objective");
  request.tolerance = options::ParseTolerance(o.tolerance, "--tolerance");
  analysis::OuterCoilSettings& space = request.space;
  // Without --vary the defaults of the settings stand, which adjust both outer coils.
  if (!o.vary.empty()) {
    // Both are cleared first, so that naming one coil drops the other: "--vary LOW" leaves
    // varyHigh false. Naming the same coil twice changes nothing. The parser lets through LOW and
    // HIGH alone, so whatever is not LOW is HIGH.
    space.varyLow = space.varyHigh = false;
    for (const std::string& coil : o.vary)
      (coil == "LOW" ? space.varyLow : space.varyHigh) = true;
  }
  space.asymmetric = o.asymmetric;
  space.varyHeight = o.varyHeight;
  space.shift = options::ParseRange(o.shiftRange, "--shift-range");
  space.a2 = options::ParseRange(o.a2Range, "--a2-range");
  space.b2 = options::ParseRange(o.b2Range, "--b2-range");
  space.height = options::ParseRange(o.heightRange, "--height-range");
  // Needs both facts at once: bounds on the height have a meaning only when the height is varied.
  options::CheckHeightBounds(!o.heightRange.empty(), o.varyHeight, "--height-range",
                             "--vary-height");
  request.evaluations = options::ParseEvaluations(o.evaluations, "--evaluations");
  return request;
}

using analysis::OptimiseReport;

// The options that shape the three coils' search only.
void RequireNoDesignSpace(const OptimiseOptions& o) {
  // Pairs whether an option was given with its name. An option added for the three coils' search
  // belongs in this table too, or it would be silently ignored with --system.
  const std::pair<bool, const char*> given[] = {{!o.vary.empty(), "--vary"},
                                                {o.asymmetric, "--asymmetric"},
                                                {o.varyHeight, "--vary-height"},
                                                {!o.shiftRange.empty(), "--shift-range"},
                                                {!o.a2Range.empty(), "--a2-range"},
                                                {!o.b2Range.empty(), "--b2-range"},
                                                {!o.heightRange.empty(), "--height-range"},
                                                {o.designOutGiven, "--design-out"}};
  // The table's order decides which option is named: with --asymmetric and --a2-range both given,
  // --asymmetric is told.
  for (const auto& [is, name] : given)
    if (is)
      throw UsageError(std::string(name) +
                       " shapes the three coils' search; with --system the pairs of each "
                       "circuit are varied (write the optimum with --output)");
  // The objective has a default and is never empty by itself, so it is tested by value and not by
  // presence.
  if (o.objective == "flat")
    throw UsageError(
        "--objective flat is the three coils' axial flatness; a system is "
        "optimised for the ball or the cube");
}

// Optimises a system. The steps go from cheap to costly: options, loading, opening the output,
// checks of the start, then the search. The output file is written before the report is printed.
ExitStatus RunSystem(const OptimiseOptions& o) {
  RequireNoDesignSpace(o);
  analysis::SystemOptimiseRequest request;
  request.objective = options::ObjectiveNamed(o.objective, "--objective");
  request.tolerance = options::ParseTolerance(o.tolerance, "--tolerance");
  request.evaluations = options::ParseEvaluations(o.evaluations, "--evaluations");
  const ModelChoice model = ParseModel(o.model);
  request.model = model.model;
  std::optional<analysis::TargetDrive> drive;
  // Fills drive when the currents were set to reach a target. The notes are then told at once,
  // before a search that may take long.
  const analysis::System start = LoadDrivenSystem(o.system, model.model, &drive);
  if (drive)
    PrintSystemNotes("optimise", SystemNoteLines(start, drive));
  // Opened before the search, so that a path it cannot be written to is told first.
  std::optional<OutputFile> systemFile;
  if (o.outputGiven)
    systemFile.emplace(o.output);
  // Must live through the search and the check after it, as the stop function below asks it
  // whether Ctrl+C was pressed.
  const InterruptionWatch watch;
  request.stop = &InterruptionWatch::Interrupted;
  // Outside the try, because the writing and printing below still read it.
  analysis::SystemOptimiseReport report;
  try {
    // A start that cannot be built, or without a field to keep uniform, is refused as a design.
    if (const auto meet = analysis::MeetingSystemCoilsRefusal(start))
      throw RefusedDesign(*meet);
    // This source is built for the check alone and then dropped. It stands inside the try because
    // a model that does not suit the system may already be refused while building it.
    if (!analysis::HasCentreField(analysis::SystemSource(start, request.model)))
      throw RefusedDesign(std::string(analysis::kNoCentreField));
    report = analysis::OptimiseSystemReport(start, request);
  } catch (const analysis::SystemModelError& e) {
    // The model was chosen by an option, so the message is led by that option's name.
    throw UsageError(std::string("--model: ") + e.what());
  } catch (const analysis::OptimiseInputError& e) {
    throw UsageError(e.what());
  }
  // Must precede the writing: an interrupted search leaves no system file and prints no report.
  ThrowIfInterrupted();
  // The optimum is written whatever the outcome, which is looked at last. A script must therefore
  // go by the exit status, not by the file being there.
  if (systemFile) {
    systemFile->Write(options::SystemFileText(report.result.optimum));
    systemFile->Commit();
  }
  if (o.json)
    std::fputs(SystemOptimiseJson(report).c_str(), stdout);
  else
    std::fputs(analysis::SystemOptimiseTable(report).c_str(), stdout);
  // The report on stdout is finished before a message may follow on stderr.
  FinishStandardOutput();
  // Any outcome but kImproved ends as refused, with the reason on stderr, even though the report
  // has been printed.
  if (report.result.outcome == analysis::OptimiseResult::Outcome::kImproved)
    return ExitStatus::kDone;
  std::fprintf(stderr, "tessavar-calc optimise: %s\n", report.result.message.c_str());
  return ExitStatus::kRefused;
}

// Optimises the three coils of a design, or hands over to RunSystem. The optimum is taken back
// through its own texts before it is reported, so the figures belong to what a user can type in
// and not to the search's unrounded numbers.
ExitStatus Run(const OptimiseOptions& o) {
  RequireOneDescription(o.design, o.system);
  if (SystemGiven(o.system))
    return RunSystem(o);
  // Parses all the search options before the design file is opened, so a mistyped one is told
  // first.
  analysis::OptimiseRequest request = RequestOf(o);
  // Opened first, so that a path it cannot be written to is told before the search.
  std::optional<OutputFile> designFile;
  if (o.designOutGiven)
    designFile.emplace(o.designOut);
  const InterruptionWatch watch;
  request.stop = &InterruptionWatch::Interrupted;
  const ModelChoice model = ParseModel(o.model);
  // Depends on the model: for some, the search starts with thin turns, which the model chosen then
  // follows.
  request.thinTurnFirst = analysis::SearchInThinTurnsFirst(model.model);
  const CalculatedDesign computed = ComputeAcceptedDesign(o.design);
  // These references point into computed, which lives until the end of Run; the round trip below
  // captures them by reference.
  const DesignTexts& design = computed.texts;
  const CoilSystem& start = computed.system;
  // The returned source is dropped. The call is made for its refusal: the deviation needs a field
  // at the centre, and a start without one must end before the search.
  MakeDeviationSource(model.model, start);

  // The optimum as a user gets it back: from its texts, through the window's Calculate.
  const analysis::OptimumRoundTrip roundTrip = [&](const CoilSystem& optimum) {
    // Writes the optimum in the manner of the typed design, with its kind and decimal separator.
    // The start is passed along with the optimum.
    const std::array<std::string, kInputCount> texts =
        WriteInputs(design.Views(), start, optimum, design.kind, design.separator);
    analysis::OptimumTexts back;
    // texts and kReadingOrder share their index, so name and text belong together only while
    // WriteInputs keeps the reading order.
    for (int i = 0; i < kInputCount; ++i)
      back.texts.emplace_back(InputObjectName(kReadingOrder[i]), texts[i]);
    // A copy of the typed design with the texts alone replaced, so that kind and separator stay as
    // the user had them.
    DesignTexts again = design;
    again.texts = texts;
    const CalculatedDesign recomputed = CalculateDesign(again, false);
    if (recomputed.result.outcome != CommandOutcome::kComputed)
      throw RefusedDesign("tessavar-calc optimise: the optimum's texts are refused: " +
                          RefusalText(recomputed.result));
    // The system computed from the texts, not the optimum passed in: digits lost in writing show
    // up here, where OptimiseDesign can compare them.
    back.system = recomputed.system;
    return back;
  };
  OptimiseReport report;
  try {
    // Calls roundTrip during its work, so everything the lambda refers to has to be alive here.
    report = analysis::OptimiseDesign(start, design.kind, request, model.model, roundTrip);
  } catch (const std::invalid_argument& e) {
    // Nothing to vary, bounds without a valid design, a tolerance outside (0, 1).
    throw UsageError(e.what());
  } catch (const analysis::OptimumTextsMismatch& e) {
    // The texts do not give back the optimum, so nothing is printed on stdout and the design file
    // is not committed.
    std::fprintf(stderr, "tessavar-calc optimise: %s\n", e.what());
    return ExitStatus::kRefused;
  }

  // The same rule as for a system: no file and no result after Ctrl+C.
  ThrowIfInterrupted();
  if (designFile) {
    designFile->Write(DesignJson(report));
    designFile->Commit();
  }
  // With --json everything is one object on stdout. Otherwise stdout holds just the FIELD=TEXT
  // lines, so that they can be piped on, and the table goes to stderr.
  if (o.json) {
    std::fputs(OptimiseJson(report).c_str(), stdout);
  } else {
    std::fputs(TextLines(report).c_str(), stdout);
    // Finished before the table, so that on a terminal the lines come before it and not in
    // between.
    FinishStandardOutput();
    std::fputs(ReportTable(report).c_str(), stderr);
  }
  FinishStandardOutput();
  // As in RunSystem, the outcome is judged after all output is done, and decides the exit status
  // alone.
  if (report.result.outcome == analysis::OptimiseResult::Outcome::kImproved)
    return ExitStatus::kDone;
  std::fprintf(stderr, "tessavar-calc optimise: %s\n", report.result.message.c_str());
  return ExitStatus::kRefused;
}

}  // namespace

// Registers the options of both searches on one command; which of them fit together is checked in
// the run, since it depends on whether a system was given.
Subcommand AddOptimiseCommand(CLI::App& program) {
  auto o = std::make_shared<OptimiseOptions>();
  CLI::App* command = program.add_subcommand(
      "optimise",
      "Adjust the outer coils, keeping the central one, for the largest uniform ball or cube or "
      "a flat axial field; print the optimum as FIELD=TEXT lines on stdout and the comparison "
      "with the start on stderr");
  AddDesignOptions(*command, o->design);
  // The allowed names are checked by the parser. The check's own description is emptied because
  // type_name already shows them in the help.
  command
      ->add_option("--objective", o->objective,
                   "ball: the largest ball within the tolerance (default); cube: the largest "
                   "cube; flat: the 2nd and 4th axial derivatives of Bz vanish at the centre")
      ->check(CLI::IsMember({"ball", "cube", "flat"}).description(""))
      ->type_name("ball|cube|flat");
  command
      ->add_option("--tolerance", o->tolerance,
                   "The largest relative deviation |B - B0| / |B0| of ball and cube "
                   "(default 1E-3)")
      ->type_name("E");
  command->add_option("--vary", o->vary, "An outer coil to adjust; may be repeated (default both)")
      ->check(CLI::IsMember({"LOW", "HIGH"}).description(""))
      ->type_name("LOW|HIGH");
  command->add_flag("--asymmetric", o->asymmetric,
                    "Give each outer coil its own shift, a2, b2 and H (default: the pair stays "
                    "the mirror image of itself about the central coil)");
  command->add_flag("--vary-height", o->varyHeight, "Adjust the outer coils' height H too");
  command
      ->add_option("--shift-range", o->shiftRange,
                   "Bounds of an outer coil's distance from the central coil's plane, m "
                   "(either end may be left out; equal ends fix it)")
      ->type_name("LO:HI");
  command->add_option("--a2-range", o->a2Range, "Bounds of the outer length a2, m")
      ->type_name("LO:HI");
  command->add_option("--b2-range", o->b2Range, "Bounds of the outer width b2, m")
      ->type_name("LO:HI");
  command
      ->add_option("--height-range", o->heightRange,
                   "Bounds of the height H, m (with --vary-height)")
      ->type_name("LO:HI");
  command
      ->add_option(
          "--evaluations", o->evaluations,
          "Ball and cube: the most candidates of each local search, 1 to 100000 (default 300)")
      ->type_name("N");
  command
      ->add_option("--design-out", o->designOut,
                   "Also write the optimum as a JSON design file (for --design)")
      ->type_name("FILE")
      ->each([o](const std::string&) { o->designOutGiven = true; });
  command->add_flag("--json", o->json, "Print one JSON object with everything instead");
  AddModelOption(*command, o->model);
  AddSystemOptions(*command, o->system);
  command
      ->add_option("--output", o->output,
                   "With --system: write the optimised system to this system file (the pairs of "
                   "each circuit moved along its axis and their turns changed)")
      ->type_name("FILE")
      ->each([o](const std::string&) { o->outputGiven = true; });
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
