// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc calculate: the window's Calculate on texts, with what the window leaves disabled
// (the field point, the current source, the Merritt layout) open.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/design_inputs.h"
#include "cli/subcommands.h"
#include "cli/usage_error.h"

namespace tessavar::cli {

namespace {

// Registers the calculate subcommand, which computes one design and prints its result rows as
// tab-separated lines or as a single JSON object. Parsing fills a shared CalculateOptions; the
// returned closure then calls ComputeDesign once and hands the result to PrintTexts or PrintJson.
// Both print whatever rows were produced, even for a refused design, put the refusal on stderr and
// choose the exit code from the outcome.
struct CalculateOptions {
  DesignOptions design;
  bool json = false;
  bool printTexts = false;
};

const char* OutcomeName(CommandOutcome outcome) {
  switch (outcome) {
    case CommandOutcome::kInvalidInput:
      return "invalid";
    case CommandOutcome::kConversionError:
      return "conversion";
    case CommandOutcome::kArithmeticFault:
      return "fault";
    // Breaks out to the final return, which also gives "computed" for a value that matches no
    // case.
    case CommandOutcome::kComputed:
      break;
  }
  return "computed";
}

void PrintLine(const std::string& name, const std::string& text) {
  std::printf("%s\t%s\n", name.c_str(), text.c_str());
}

int PrintTexts(const CalculateOptions& o, const ComputedDesign& d) {
  if (o.printTexts) {
    for (const WrittenText& w : d.merrittWrites)
      PrintLine(w.field, w.text);
  }
  // The same index picks the name and the text, so both follow the order of kResultFields; with
  // produced at 3, rows 0, 1 and 2 are printed.
  for (int row = 0; row < d.result.produced; ++row)
    PrintLine(std::string(kResultFields[row].name), d.result.texts[row]);
  // Flushed before stderr is written, so that the rows precede the refusal when both streams share
  // a terminal.
  std::fflush(stdout);
  if (d.result.outcome == CommandOutcome::kComputed)
    return kExitDone;
  std::fprintf(stderr, "%s\n", RefusalText(d.result).c_str());
  return kExitRefused;
}

int PrintJson(const CalculateOptions& o, const ComputedDesign& d) {
  const bool computed = d.result.outcome == CommandOutcome::kComputed;
  // The ordered variant keeps the keys as inserted; the plain json type would sort them by name.
  nlohmann::ordered_json out;
  out["outcome"] = OutcomeName(d.result.outcome);
  out["message"] = computed ? std::string() : RefusalText(d.result);
  // Set to an object up front so that a design without rows still prints {} here.
  out["results"] = nlohmann::ordered_json::object();
  for (int row = 0; row < d.result.produced; ++row)
    out["results"][std::string(kResultFields[row].name)] = d.result.texts[row];
  if (o.printTexts) {
    out["texts"] = nlohmann::ordered_json::object();
    for (const WrittenText& w : d.merrittWrites)
      out["texts"][w.field] = w.text;
  }
  // A refused text is echoed in the message: bytes that are no UTF-8 become U+FFFD.
  const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
  if (!computed)
    std::fprintf(stderr, "%s\n", RefusalText(d.result).c_str());
  return computed ? kExitDone : kExitRefused;
}

}  // namespace

Subcommand AddCalculateCommand(CLI::App& program) {
  // The parser writes into these fields after this function has returned, so the closure's copy of
  // the pointer keeps them alive.
  auto o = std::make_shared<CalculateOptions>();
  CLI::App* command = program.add_subcommand(
      "calculate",
      "Calculate a design as the window does and print the 20 result fields as NAME<TAB>TEXT");
  AddDesignOptions(*command, o->design);
  command->add_flag("--json", o->json, "Print one JSON object: outcome, message and results");
  command->add_flag("--print-texts", o->printTexts,
                    "With --merritt, first print the texts the Merritt layout wrote");
  return {command, [o] {
            const ComputedDesign d = ComputeDesign(o->design);
            return o->json ? PrintJson(*o, d) : PrintTexts(*o, d);
          }};
}

}  // namespace tessavar::cli
