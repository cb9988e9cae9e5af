// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/model_option.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <string_view>

#include "analysis/deviation.h"
#include "analysis/winding_source.h"
#include "calc/field.h"
#include "cli/usage_error.h"
#include "commands/echo_text.h"

namespace tessavar::cli {

namespace {

using analysis::WindingSource;

// A node count: decimal digits only (-1 otherwise); too many digits count as too many nodes.
int NodeCount(std::string_view text) {
  // Signs and spaces fail here too: "-3" and "6 " give -1, as does the empty height text of
  // "winding=6x".
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return -1;
  int n = 0;
  // With digits alone, the one error left is overflow. The largest int then breaks the upper limit
  // in ParseModel, so 99999999999 is reported as too many nodes, not as a text that is no number.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc() ? n : std::numeric_limits<int>::max();
}

}  // namespace

// `model` is bound by reference and must outlive the parsing. It receives the raw text; ParseModel
// judges it later.
void AddModelOption(CLI::App& command, std::string& model) {
  command
      .add_option("--model", model,
                  "The field model: thin-turn (each coil its mean turn, the window's; the "
                  "default) or winding[=NxM] (the ampere-turns spread over the whole winding, "
                  "N x M nodes across its thickness and height, 1 to 64 each; default 6x6)")
      ->type_name("thin-turn|winding[=NxM]");
}

// For "winding=8x12" the prefix takes 8 characters and the x is at index 9, so radial is read from
// "8" and height from "12".
ModelChoice ParseModel(const std::string& model) {
  ModelChoice choice;
  if (model.empty() || model == "thin-turn") {
    // Both texts choose thin-turn, but only the written one counts as given. The node counts stay
    // 0, which nothing reads while `winding` is false.
    choice.given = !model.empty();
    return choice;
  }
  choice.given = true;
  choice.winding = true;
  if (model == "winding") {
    choice.radial = WindingSource::kDefaultRadial;
    choice.height = WindingSource::kDefaultHeight;
    return choice;
  }
  const std::string_view prefix = "winding=";
  const std::string_view text(model);
  // For a text shorter than the prefix, find returns npos instead of failing, so searching before
  // the prefix is checked does no harm.
  const std::size_t x = text.find('x', prefix.size());
  if (!text.starts_with(prefix) || x == std::string_view::npos)
    throw UsageError("--model " + Quoted(model) + " is none of thin-turn, winding, winding=NxM");
  choice.radial = NodeCount(text.substr(prefix.size(), x - prefix.size()));
  // The split is at the first x, so "winding=6x6x6" leaves "6x6" here, which NodeCount turns into
  // -1.
  choice.height = NodeCount(text.substr(x + 1));
  // Tested before the limits, so that "winding=ax6" is told about the form and "winding=0x6" about
  // the range.
  if (choice.radial < 0 || choice.height < 0)
    throw UsageError("--model " + Quoted(model) + ": the grid is NxM, two whole numbers");
  const int most = WindingSource::kMaxNodes;
  if (choice.radial < 1 || choice.height < 1 || choice.radial > most || choice.height > most)
    throw UsageError("--model " + Quoted(model) + ": the grid needs 1 to " + std::to_string(most) +
                     " nodes each way");
  return choice;
}

std::string ModelName(const ModelChoice& choice) {
  return choice.winding ? WindingSource::Name(choice.radial, choice.height) : "thin-turn";
}

// The node counts are passed on unchecked; ParseModel is what keeps them within the limits.
std::unique_ptr<analysis::FieldSource> MakeFieldSource(const ModelChoice& choice,
                                                       const CoilSystem& s) {
  if (choice.winding)
    return std::make_unique<WindingSource>(s, choice.radial, choice.height);
  return std::make_unique<analysis::ThinTurnSource>(s);
}

std::unique_ptr<analysis::FieldSource> MakeDeviationSource(const ModelChoice& choice,
                                                           const CoilSystem& s) {
  std::unique_ptr<analysis::FieldSource> source = MakeFieldSource(choice, s);
  // The centre is the origin, and its field is taken from the chosen model. The comparison is
  // exact: a field however weak passes.
  if (InductionModulus(source->At(0, 0, 0)) == 0)
    throw RefusedDesign(analysis::kNoCentreFieldMessage);
  return source;
}

}  // namespace tessavar::cli
