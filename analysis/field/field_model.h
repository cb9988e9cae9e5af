// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "analysis/field/field_source.h"
#include "analysis/field/winding_source.h"
#include "calc/coil_system.h"

namespace tessavar::analysis {

// Which model evaluates the field of a computed design: each coil as its mean turn (the window's,
// "thin-turn") or the ampere-turns spread over the whole winding on a grid of radial x height
// nodes ("winding=NxM").
struct FieldModel {
  bool winding = false;
  int radial = WindingSource::kDefaultRadial;
  int height = WindingSource::kDefaultHeight;
};

// A text that names no model, or a grid of 0 or more than WindingSource::kMaxNodes nodes.
class FieldModelError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// "thin-turn" -> the mean turns; "winding" -> the winding at its default grid; "winding=NxM" ->
// N nodes across the thickness and M along the height. Throws FieldModelError, whose what()
// quotes the text ("'winding=0x3': the grid needs 1 to 64 nodes each way").
FieldModel ParseFieldModel(std::string_view text);

// What the output names: "thin-turn", "winding=6x6".
std::string FieldModelName(const FieldModel& model);

// A model as a factory of sources, for the searches that evaluate many designs
// (analysis/field/design_source.h makes them).
using SourceFactory = std::function<std::unique_ptr<FieldSource>(const CoilSystem&)>;

// Whether a search over designs should run in the thin-turn model and only refine its best in
// this one: true for the whole winding, which costs some hundred times more per point and moves
// the optimum by far less than the search steps.
bool SearchInThinTurnsFirst(const FieldModel& model);

// Whether a source has a field at the centre, the reference of every deviation |B - B0| / |B0|:
// false for a design without current.
bool HasCentreField(const FieldSource& source);

// Why a design without field at the centre is refused wherever a deviation is asked for.
inline constexpr std::string_view kNoCentreField =
    "there is no field at the centre (no current), so no deviation from it";

}  // namespace tessavar::analysis
