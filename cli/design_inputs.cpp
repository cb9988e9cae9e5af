// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/design_inputs.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "analysis/design_source.h"
#include "cli/usage_error.h"
#include "commands/design_file.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// The object names of the input boxes: "ea1LOW", ..., "ez".
std::vector<std::string> InputNames() {
  std::vector<std::string> names;
  for (const InputBox& box : kReadingOrder) {
    // A field that exists for each coil gets the coil's name appended, as in "ea1" + "LOW" =
    // "ea1LOW"; a field such as "ez" stands alone.
    names.push_back(std::string(box.field->name) +
                    (box.field->perCoil ? CoilName(box.coil) : std::string()));
  }
  return names;
}

// Turns a field name into its index in the texts, or throws UsageError. The text in where is
// appended to the quoted name in the message; it is empty for the command line.
int InputOf(const std::string& name, const char* where) {
  const int input = InputIndex(name);
  if (input < 0) {
    // Built once, at the first unknown name. The views below point into these strings, so the
    // strings must outlive them.
    static const std::vector<std::string> names = InputNames();
    const std::vector<std::string_view> views(names.begin(), names.end());
    const std::string suggestion = DidYouMean(name, views.data(), views.size());
    throw UsageError("unknown field '" + EchoText(name) + "'" + where +
                     (suggestion.empty()
                          ? " (the inputs are ea1LOW ... eRoHIGH, eSource1, ex, ey, ez)"
                          : suggestion));
  }
  return input;
}

// One character that is no digit, sign, exponent letter, blank or control, as a regional
// setting would give.
char32_t SeparatorOf(const std::string& text) {
  // The size is tested first, so an empty text never reaches text[0]. Characters that can occur in
  // a number are refused because they could not be told from a separator: "," passes, "e" does
  // not, as in 1e-3.
  if (text.size() != 1 || text[0] <= ' ' || text[0] > '~' ||
      std::string_view("0123456789+-eE").find(text[0]) != std::string_view::npos) {
    throw UsageError("the separator must be one character such as '.' or ',', not '" +
                     EchoText(text) + "'");
  }
  return static_cast<char32_t>(text[0]);
}

}  // namespace

// The options are bound by reference and written during parsing, so the caller must keep them
// alive until then.
void AddDesignOptions(CLI::App& command, DesignOptions& options) {
  command
      .add_option("assignments", options.assignments,
                  "An input field and its text, e.g. ea1LOW=0.5 (the window's default texts "
                  "fill the rest)")
      ->type_name("FIELD=TEXT");
  command
      .add_option("--design", options.designFile,
                  "A JSON object of field names and texts; the command line overrides it")
      ->type_name("FILE")
      ->each([&options](const std::string&) { options.designFileGiven = true; });
  command
      .add_option("--separator", options.separator,
                  "The decimal separator of the texts read and written (default '.')")
      ->type_name("C");
  command.add_flag("--current", options.current,
                   "A current source: eSource1 is the current, the voltage is derived");
  command.add_flag(
      "--merritt", options.merritt,
      "Apply the Merritt layout to the texts (outer coils from the central one) first");
}

DesignTexts CollectDesignTexts(const DesignOptions& options) {
  DesignTexts design =
      DefaultDesignTexts(SeparatorOf(options.separator), options.current ? skCurrent : skVoltage);
  if (options.designFileGiven) {
    std::vector<std::pair<std::string, std::string>> members;
    try {
      members = ReadDesignFile(options.designFile);
    } catch (const DesignFileError& e) {
      throw UsageError(e.what());
    }
    // Members are applied in order, so of two entries for the same field the later one stays.
    for (const auto& [name, text] : members)
      design.texts[InputOf(name, " in the design file")] = text;
  }
  // Holds only the fields set on the command line. An assignment may therefore replace a text from
  // the design file, while ea1LOW=0.5 followed by ea1LOW=0.6 is refused.
  std::set<int> given;
  for (const std::string& assignment : options.assignments) {
    // Splits at the first "=", so later ones belong to the text: "ex=a=b" gives the name "ex" and
    // the text "a=b". "ex=" sets an empty text.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos)
      throw UsageError("'" + EchoText(assignment) + "' is no FIELD=TEXT assignment");
    const std::string name = assignment.substr(0, equals);
    const int input = InputOf(name, "");
    if (!given.insert(input).second)
      throw UsageError("'" + EchoText(name) + "' is given twice");
    design.texts[input] = assignment.substr(equals + 1);
  }
  return design;
}

// Does not look at the outcome; a caller that needs a computed system must check it or use
// ComputeAcceptedDesign.
CalculatedDesign CalculateDesignOf(const DesignOptions& options) {
  return CalculateDesign(CollectDesignTexts(options), options.merritt);
}

CalculatedDesign ComputeAcceptedDesign(const DesignOptions& options) {
  CalculatedDesign d = CalculateDesignOf(options);
  // Every outcome but kComputed throws, so callers can use d.system without a check of their own.
  if (d.result.outcome != CommandOutcome::kComputed)
    throw RefusedDesign(RefusalText(d.result));
  return d;
}

// For commands that report deviations from the centre value: the check here refuses a source
// without a centre field before a caller can divide by it.
std::unique_ptr<analysis::FieldSource> MakeDeviationSource(const analysis::FieldModel& model,
                                                           const CoilSystem& s,
                                                           const analysis::CoilsAsBuilt& built) {
  std::unique_ptr<analysis::FieldSource> source = analysis::MakeFieldSource(model, s, built);
  if (!analysis::HasCentreField(*source))
    throw RefusedDesign(std::string(analysis::kNoCentreField));
  return source;
}

}  // namespace tessavar::cli
