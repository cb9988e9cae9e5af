// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc calculate: the window's Calculate on texts, with what the window leaves disabled
// (the field point, the current source, the Merritt layout) open.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "analysis/field/design_source.h"
#include "analysis/system/system_of_design.h"
#include "calc/calculation.h"
#include "calc/field.h"
#include "cli/commands/subcommands.h"
#include "cli/options/design_inputs.h"
#include "cli/options/model_option.h"
#include "cli/options/usage_error.h"
#include "cli/output/output_file.h"
#include "cli/output/standard_output.h"
#include "commands/options/system_file.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

struct CalculateOptions {
  DesignOptions design;
  std::string model;
  bool json = false;
  bool printTexts = false;
  std::string systemOut;
  bool systemOutGiven = false;  // so that an empty name is refused, not taken for none
};

// --system-out, opened before the work so that a path it cannot be written to is told first.
std::unique_ptr<OutputFile> SystemOutputOf(const CalculateOptions& o) {
  if (!o.systemOutGiven)
    return nullptr;
  // The results go to the standard output; a system file there would run into them.
  if (o.systemOut == "-")
    throw UsageError("--system-out needs a file: the standard output carries the results");
  return std::make_unique<OutputFile>(o.systemOut);
}

// The system file of a computed design, written whole or not at all; a refused design has none,
// and the file is left as it was.
void WriteSystemFile(OutputFile* file, const CalculatedDesign& d) {
  if (!file || d.result.outcome != CommandOutcome::kComputed)
    return;
  file->Write(options::SystemFileText(analysis::SystemOfDesign(d.system)));
  file->Commit();
}

const char* OutcomeName(CommandOutcome outcome) {
  switch (outcome) {
    case CommandOutcome::kInvalidInput:
      return "invalid";
    case CommandOutcome::kConversionError:
      return "conversion";
    case CommandOutcome::kArithmeticFault:
      return "fault";
    case CommandOutcome::kComputed:
      break;
  }
  return "computed";
}

// In another model than the window's, the rows of the field (B0, K0 and the field at the point)
// come from that model, formatted and zeroed by the window's rules; the winding rows stay.
void WriteFieldRows(CalculatedDesign& d, const analysis::FieldSource& source) {
  const CoilSystem& s = d.system;
  const long double B0 = source.At(0, 0, 0).z;
  const Vector3 b = source.At(s.x, s.y, s.z);
  const long double modulus = InductionModulus(b);
  const long double angle = InductionAngle(b);
  auto write = [&](ResultRow row, long double value, bool negligible) {
    d.result.texts[row] = ResultText({value, negligible}, d.texts.separator);
  };
  write(kRowB0, B0, false);
  write(kRowK0, s.I == 0 ? 0 : B0 / s.I, false);
  write(kRowBx, b.x, NegligibleComponent(b.x, modulus));
  write(kRowBy, b.y, NegligibleComponent(b.y, modulus));
  write(kRowBz, b.z, NegligibleComponent(b.z, modulus));
  write(kRowModulus, modulus, false);
  write(kRowAngle, angle, NegligibleAngle(angle));
}

// Whole texts: a text copied by the Merritt layout may hold any byte, a NUL included.
void PrintLine(const std::string& name, const std::string& text) {
  const std::string line = name + "\t" + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
}

ExitStatus PrintTexts(const CalculateOptions& o, const CalculatedDesign& d,
                      const std::string& model) {
  if (o.printTexts) {
    for (const WrittenText& w : d.merrittWrites)
      PrintLine(w.field, w.text);
  }
  if (!model.empty())
    PrintLine("model", model);
  for (int row = 0; row < d.result.produced; ++row)
    PrintLine(std::string(kResultFields[row].name), d.result.texts[row]);
  FinishStandardOutput();
  if (d.result.outcome == CommandOutcome::kComputed)
    return ExitStatus::kDone;
  std::fprintf(stderr, "%s\n", ShownMessage(RefusalText(d.result)).c_str());
  return ExitStatus::kRefused;
}

ExitStatus PrintJson(const CalculateOptions& o, const CalculatedDesign& d,
                     const std::string& model) {
  const bool computed = d.result.outcome == CommandOutcome::kComputed;
  nlohmann::ordered_json out;
  out["outcome"] = OutcomeName(d.result.outcome);
  out["message"] = computed ? std::string() : RefusalText(d.result);
  out["results"] = nlohmann::ordered_json::object();
  for (int row = 0; row < d.result.produced; ++row)
    out["results"][std::string(kResultFields[row].name)] = d.result.texts[row];
  if (!model.empty())
    out["model"] = model;
  if (o.printTexts) {
    out["texts"] = nlohmann::ordered_json::object();
    for (const WrittenText& w : d.merrittWrites)
      out["texts"][w.field] = w.text;
  }
  // A refused text is echoed in the message: bytes that are no UTF-8 become U+FFFD.
  const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::printf("%s\n", text.c_str());
  FinishStandardOutput();
  if (!computed)
    std::fprintf(stderr, "%s\n", ShownMessage(RefusalText(d.result)).c_str());
  return computed ? ExitStatus::kDone : ExitStatus::kRefused;
}

}  // namespace

Subcommand AddCalculateCommand(CLI::App& program) {
  auto o = std::make_shared<CalculateOptions>();
  CLI::App* command = program.add_subcommand(
      "calculate",
      "Calculate a design as the window does and print the 20 result fields as NAME<TAB>TEXT");
  AddDesignOptions(*command, o->design);
  command->add_flag("--json", o->json, "Print one JSON object: outcome, message and results");
  command->add_flag("--print-texts", o->printTexts,
                    "With --merritt, first print the texts the Merritt layout wrote");
  AddModelOption(*command, o->model);
  command
      ->add_option("--system-out", o->systemOut,
                   "Also write the design as a system file (its coils LOW, CENTER, HIGH on one "
                   "circuit I, with their windings, turns and the current), for --system")
      ->type_name("FILE")
      ->each([o](const std::string&) { o->systemOutGiven = true; });
  return {command, [o] {
            // The output names the model when --model chose one; without it, it is the
            // window's output, row for row.
            const ModelChoice model = ParseModel(o->model);
            const std::unique_ptr<OutputFile> systemFile = SystemOutputOf(*o);
            CalculatedDesign d = CalculateDesignOf(o->design);
            if (model.model.winding && d.result.outcome == CommandOutcome::kComputed)
              WriteFieldRows(d, *analysis::MakeFieldSource(model.model, d.system));
            const std::string name =
                model.given ? analysis::FieldModelName(model.model) : std::string();
            const ExitStatus status = o->json ? PrintJson(*o, d, name) : PrintTexts(*o, d, name);
            // The system is the design's, whatever model the results are in.
            WriteSystemFile(systemFile.get(), d);
            return status;
          }};
}

}  // namespace tessavar::cli
