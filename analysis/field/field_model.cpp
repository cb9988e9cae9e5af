// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/field/field_model.h"

#include <charconv>
#include <limits>

#include "calc/field.h"
#include "text/echo_text.h"

namespace tessavar::analysis {

namespace {

// A node count: decimal digits only (-1 otherwise); too many digits count as too many nodes.
int NodeCount(std::string_view text) {
  // from_chars would take a minus sign and stop quietly at the first other character, reading "6a"
  // as 6.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return -1;
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // With digits only, the one failure left is overflow; the largest int then fails the caller's
  // upper limit.
  return error == std::errc() ? n : std::numeric_limits<int>::max();
}

}  // namespace

FieldModel ParseFieldModel(std::string_view text) {
  FieldModel model;
  if (text == "thin-turn")
    return model;
  model.winding = true;
  if (text == "winding")
    return model;
  const std::string quoted = Quoted(text);
  const std::string_view prefix = "winding=";
  // The search starts after the prefix's 8 characters; a text shorter than that gives npos. Only
  // the first x separates, so "winding=6x6x6" leaves "6x6" as the height, which NodeCount turns
  // down.
  const std::size_t x = text.find('x', prefix.size());
  if (!text.starts_with(prefix) || x == std::string_view::npos)
    throw FieldModelError(quoted + " is none of thin-turn, winding, winding=NxM");
  model.radial = NodeCount(text.substr(prefix.size(), x - prefix.size()));
  model.height = NodeCount(text.substr(x + 1));
  // Negative means malformed here, so "winding=0x3" passes on to the range check and gets its
  // message instead.
  if (model.radial < 0 || model.height < 0)
    throw FieldModelError(quoted + ": the grid is NxM, two whole numbers");
  const int most = WindingSource::kMaxNodes;
  if (model.radial < 1 || model.height < 1 || model.radial > most || model.height > most)
    throw FieldModelError(quoted + ": the grid needs 1 to " + std::to_string(most) +
                          " nodes each way");
  return model;
}

std::string FieldModelName(const FieldModel& model) {
  return model.winding ? WindingSource::Name(model.radial, model.height) : "thin-turn";
}

bool SearchInThinTurnsFirst(const FieldModel& model) {
  return model.winding;
}

bool HasCentreField(const FieldSource& source) {
  // Compared exactly with 0: a modulus however small counts as a field, and so does a NaN.
  return InductionModulus(source.At(0, 0, 0)) != 0;
}

}  // namespace tessavar::analysis
