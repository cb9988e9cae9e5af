// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "python/binding/computed_design.h"

#include <string_view>
#include <utility>

#include "analysis/field/design_source.h"
#include "analysis/field/deviation.h"
#include "analysis/field/field_model.h"
#include "analysis/field/winding_source.h"
#include "commands/merritt_command.h"
#include "text/echo_text.h"

namespace tessavar::python {

namespace {

std::array<std::string_view, kInputCount> Views(const Texts& texts) {
  if (texts.size() != static_cast<std::size_t>(kInputCount))
    throw std::invalid_argument("a design has " + std::to_string(kInputCount) + " input texts");
  std::array<std::string_view, kInputCount> views;
  for (int i = 0; i < kInputCount; ++i)
    views[i] = texts[i];
  return views;
}

// The window's words for a refusal, as the exception Python sees: shown as the program shows
// them, so that a control character of the text quoted (a NUL above all, which would end the
// message) comes written out.
[[noreturn]] void Refuse(const CalculateTextsResult& result) {
  const std::string words = ShownMessage(RefusalText(result));
  if (result.outcome == CommandOutcome::kConversionError)
    throw ConversionFailure(words);
  throw RefusedDesignError(words);
}

}  // namespace

SourceKind KindOf(bool current) {
  return current ? skCurrent : skVoltage;
}

CalculateTextsResult CalculateTexts(const Texts& texts, SourceKind kind, CoilSystem& s) {
  const std::array<std::string_view, kInputCount> views = Views(texts);
  CalculateTextsResult result = CalculateFromTexts(s, views, kind, U'.');
  if (result.outcome != CommandOutcome::kComputed)
    Refuse(result);
  return result;
}

Texts MerrittTexts(const Texts& texts) {
  const std::array<std::string_view, kInputCount> views = Views(texts);
  CoilSystem scratch;
  const MerrittTextsResult result = MerrittFromTexts(scratch, views, U'.');
  if (result.outcome != CommandOutcome::kComputed) {
    CalculateTextsResult refused;
    refused.outcome = result.outcome;
    refused.message = result.message;
    Refuse(refused);
  }
  const std::array<std::string, kInputCount> after = TextsAfterWrites(views, result.writes);
  return Texts(after.begin(), after.end());
}

analysis::FieldModel ModelOfNodes(int radial, int height) {
  analysis::FieldModel model;
  if (radial > 0)
    model = {true, radial, height};
  return model;
}

ComputedDesign::ComputedDesign(const Texts& texts, SourceKind kind, analysis::FieldModel model,
                               analysis::CoilsAsBuilt placement)
    : model_(model), placement_(std::move(placement)) {
  CalculateTexts(texts, kind, system_);
  source_ = analysis::MakeFieldSource(model, system_, placement_);
  filaments_ = std::make_unique<analysis::FilamentGeometry>(system_, placement_, model_);
}

void ComputedDesign::RequireCoilsApart() const {
  if (const std::optional<std::string> refusal = analysis::MeetingCoilsRefusal(system_, placement_))
    throw RefusedDesignError(*refusal);
}

const analysis::PlacedSource& ComputedDesign::Built() {
  if (!built_) {
    built_ = std::make_unique<analysis::PlacedSource>(system_, placement_, model_);
  }
  return *built_;
}

const analysis::FieldSource& ComputedDesign::CoilSource(CoilIndex k) {
  std::unique_ptr<analysis::FieldSource>& source = coilSources_[CoilSlot(k)];
  if (!source) {
    // A coil's field alone is the system's with the other coils' turns at zero, and per ampere
    // at a current of 1 A: the same model and the same evaluation, coil by coil.
    CoilSystem alone = system_;
    for (CoilIndex other : kCoils) {
      if (other != k)
        alone.N[other] = 0;
    }
    alone.I = 1;
    source = analysis::MakeFieldSource(model_, alone, placement_);
  }
  return *source;
}

void RequireCentreField(const analysis::FieldSource& source) {
  if (!analysis::HasCentreField(source))
    throw RefusedDesignError(std::string(analysis::kNoCentreField));
}

Vector3 ComputedDesign::CentreFieldForDeviation() const {
  if (const std::optional<std::string> refusal = analysis::DeviationRefusal(*filaments_, Source()))
    throw RefusedDesignError(*refusal);
  return Source().At(0, 0, 0);
}

}  // namespace tessavar::python
