// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/options/design_inputs.h"

#include "analysis/field/coil_contact.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>
#include <vector>

#include "analysis/field/design_source.h"
#include "cli/options/usage_error.h"
#include "commands/design_file.h"
#include "text/echo_text.h"

namespace tessavar::cli {

namespace {

// The object names of the input boxes: "ea1LOW", ..., "ez".
std::vector<std::string> InputNames() {
  // A field held per coil gets the coil's name as a suffix, so "ea1" for the low coil becomes
  // "ea1LOW"; any other, such as "ez", stands alone.
  std::vector<std::string> names;
  for (const InputBox& box : kReadingOrder) {
    names.push_back(std::string(box.field->name) +
                    (box.field->perCoil ? CoilName(box.coil) : std::string()));
  }
  return names;
}

// `where` follows the quoted name in the message: " in the design file" for a member of one, empty
// for the command line. The result is an index into DesignTexts::texts and is not negative.
int InputOf(const std::string& name, const char* where) {
  const int input = InputIndex(name);
  if (input < 0) {
    // Built at the first unknown name and kept. The views below point into these strings, so the
    // list must outlive them.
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

// The one Unicode character `text` encodes in UTF-8, or U+FFFFFFFF when it is none, more than
// one, or an overlong or surrogate encoding.
char32_t OneCharacter(std::string_view text) {
  constexpr char32_t kNone = 0xFFFFFFFF;
  if (text.empty())
    return kNone;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The high bits of the first byte give the length: 0xD9 >> 5 is 6, so two bytes are expected. A
  // continuation byte such as 0x80 matches no case and gives 0.
  const std::size_t length = lead < 0x80         ? 1
                             : lead >> 5 == 0x6  ? 2
                             : lead >> 4 == 0xE  ? 3
                             : lead >> 3 == 0x1E ? 4
                                                 : 0;
  if (length == 0 || text.size() != length)
    return kNone;
  // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
  // '٫' (0xD9 0xAB) that is 0x19, and the loop makes it 0x19 << 6 | 0x2B = 0x66B.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto trail = static_cast<unsigned char>(text[i]);
    if ((trail & 0xC0) != 0x80)
      return kNone;
    code = code << 6 | (trail & 0x3F);
  }
  // Indexed by length, the smallest code that needs that many bytes. 0xC0 0xAE decodes to 0x2E, a
  // '.', but lies below 0x80 and is refused as overlong.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kShortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return kNone;
  return code;
}

// A character that cannot separate the digits of a number: one of the number's own (a digit, a
// sign, an exponent letter), a control character or a blank.
bool IsNoSeparator(char32_t c) {
  constexpr char32_t kBlanks[] = {0x20,   0x85,   0xA0,   0x1680, 0x180E, 0x2028,
                                  0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF};
  // The test c < 0x80 must come before the cast to char: U+0130 would be cut to 0x30 and taken for
  // the digit '0'.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x2000 && c <= 0x200F) ||
         std::find(std::begin(kBlanks), std::end(kBlanks), c) != std::end(kBlanks) ||
         (c < 0x80 &&
          std::string_view("0123456789+-eE").find(static_cast<char>(c)) != std::string_view::npos);
}

// One character, as a regional setting would give: ASCII ('.', ',') or beyond ('٫', 'é'), which
// the conversions read and write as its UTF-8 bytes.
char32_t SeparatorOf(const std::string& text) {
  // Empty text, several characters and broken UTF-8 all come back as the one "none" value and
  // share the first message; a single character of the wrong kind gets the second.
  const char32_t c = OneCharacter(text);
  if (c == 0xFFFFFFFF) {
    throw UsageError("the separator must be one character such as '.' or ',', not '" +
                     EchoText(text) + "'");
  }
  if (IsNoSeparator(c)) {
    throw UsageError(
        "the separator must be one character such as '.' or ',' that is no digit, sign, "
        "exponent letter, blank or control character, not '" +
        EchoText(text) + "'");
  }
  return c;
}

// Writes over the texts in `design` and leaves inputs not named as they were. Members are applied
// in order, so the later of two for one input would stand.
void ApplyDesignFile(DesignTexts& design,
                     const std::vector<std::pair<std::string, std::string>>& members) {
  for (const auto& [name, text] : members)
    design.texts[InputOf(name, " in the design file")] = text;
}

}  // namespace

void AddDesignOptions(CLI::App& command, DesignOptions& options) {
  // The parser keeps references to the members of `options` and fills them while it parses, so
  // `options` must outlive that parse. Nothing is checked here; CollectDesignTexts does that
  // afterwards.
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
  // The separator is checked first, so a bad one is reported before the design file is opened.
  DesignTexts design =
      DefaultDesignTexts(SeparatorOf(options.separator), options.current ? skCurrent : skVoltage);
  if (options.designFileGiven) {
    std::vector<std::pair<std::string, std::string>> members;
    try {
      members = ReadDesignFile(options.designFile);
    } catch (const DesignFileError& e) {
      throw UsageError(e.what());
    }
    ApplyDesignFile(design, members);
  }
  // Holds the inputs set on the command line only, so overriding a text of the design file does
  // not count as giving it twice.
  std::set<int> given;
  for (const std::string& assignment : options.assignments) {
    // The first '=' splits the assignment: "ea1LOW=0.5" gives "ea1LOW" and "0.5". Later ones
    // belong to the text, and "ex=" sets an empty text.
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

// The separator and source kind are fixed, so a design file named in a campaign reads the same
// whatever the command line says.
DesignTexts DesignFileTexts(const std::vector<std::pair<std::string, std::string>>& members) {
  DesignTexts design = DefaultDesignTexts(U'.', skVoltage);
  ApplyDesignFile(design, members);
  return design;
}

CalculatedDesign CalculateDesignOf(const DesignOptions& options) {
  return CalculateDesign(CollectDesignTexts(options), options.merritt);
}

CalculatedDesign ComputeAcceptedDesign(const DesignOptions& options) {
  CalculatedDesign d = CalculateDesignOf(options);
  if (d.result.outcome != CommandOutcome::kComputed)
    throw RefusedDesign(RefusalText(d.result));
  return d;
}

// The source is built first because the refusal is judged from it together with the filaments'
// geometry. The caller owns the result; on a refusal the source is freed as the exception leaves.
std::unique_ptr<analysis::FieldSource> MakeDeviationSource(const analysis::FieldModel& model,
                                                           const CoilSystem& s,
                                                           const analysis::CoilsAsBuilt& built) {
  std::unique_ptr<analysis::FieldSource> source = analysis::MakeFieldSource(model, s, built);
  if (const auto refusal =
          analysis::DeviationRefusal(analysis::FilamentGeometry(s, built, model), *source))
    throw RefusedDesign(*refusal);
  return source;
}

}  // namespace tessavar::cli
