// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/field/coil_contact.h"
#include "analysis/field/field_model.h"
#include "analysis/field/field_source.h"
#include "analysis/field/placed_source.h"
#include "calc/coil_system.h"
#include "commands/calculate_command.h"
#include "commands/input_fields.h"

namespace tessavar::python {

// A design the window refuses: a rule, a fault, or no field where one is needed. what() is the
// window's own message.
class RefusedDesignError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that does not convert; what() is the window's message, closed by a full stop.
class ConversionFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Texts = std::vector<std::string>;  // every input text, in reading order

// What drives the coils as the package passes it: a current when `current`, else a voltage.
SourceKind KindOf(bool current);

// The window's Calculate on the texts (with "." as the separator). Throws ConversionFailure or
// RefusedDesignError with the window's words unless the design computes.
CalculateTextsResult CalculateTexts(const Texts& texts, SourceKind kind, CoilSystem& s);

// The texts after the window's Merritt layout; throws as CalculateTexts does.
Texts MerrittTexts(const Texts& texts);

// Throws RefusedDesignError unless `source` has a field at the centre, the reference of every
// deviation.
void RequireCentreField(const analysis::FieldSource& source);

// The field model of (radial, height) nodes as the Python layer passes it: (0, 0) for the thin
// turns (the texts are read by analysis::ParseFieldModel, _core.parse_model).
analysis::FieldModel ModelOfNodes(int radial, int height);

// A design computed once, with its field model and its coils' placement, for many evaluations.
class ComputedDesign {
 public:
  ComputedDesign(const Texts& texts, SourceKind kind, analysis::FieldModel model,
                 analysis::CoilsAsBuilt placement);

  const CoilSystem& System() const { return system_; }
  // Where the coils sit (as designed unless placed).
  const analysis::CoilsAsBuilt& Placement() const { return placement_; }
  // The field of the design as placed (analysis::MakeFieldSource).
  const analysis::FieldSource& Source() const { return *source_; }
  // The coils as built, in the same model, for the gradient and the forces (with no placement
  // the nominal coils); made on first use (call it before evaluating on other threads).
  const analysis::PlacedSource& Built();
  // The field of coil k alone per ampere, in the same model; made on first use (call it
  // before evaluating on other threads).
  const analysis::FieldSource& CoilSource(CoilIndex k);
  // The field at the centre; throws RefusedDesignError when there is none to compare with, or
  // when a filament passes through the centre.
  Vector3 CentreFieldForDeviation() const;
  // The design's filaments in its model, as placed: where its field is singular.
  const analysis::FilamentGeometry& Filaments() const { return *filaments_; }
  // Throws RefusedDesignError when two coils' windings as placed share volume: no force and no
  // mutual inductance between them is meaningful.
  void RequireCoilsApart() const;
  analysis::FieldModel Model() const { return model_; }

 private:
  CoilSystem system_;
  analysis::FieldModel model_;
  analysis::CoilsAsBuilt placement_;
  std::unique_ptr<analysis::FieldSource> source_;
  std::unique_ptr<analysis::PlacedSource> built_;
  std::unique_ptr<analysis::FilamentGeometry> filaments_;
  std::array<std::unique_ptr<analysis::FieldSource>, 3> coilSources_;
};

}  // namespace tessavar::python
