// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/field/coil_contact.h"
#include "analysis/field/field_model.h"
#include "analysis/system/system.h"
#include "analysis/system/system_source.h"

namespace tessavar::python {

// A system that gives no figure for what is asked of it: no field at the centre for a
// deviation, or a field singular there. what() says why.
class RefusedSystemError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The name a system built in memory goes by in the messages of the system file's rules, as a
// file's path does: "System(): coil 'Z1': 'side' must be ...".
inline constexpr const char* kSystemArgumentName = "System()";

// The system of a system file text the package passes (the file's own rules: SystemFileError,
// its message "System(): coil 'Z1': ..." for a file's "the system file 'PATH': coil 'Z1': ...",
// "System() has more than ..." for "the system file 'PATH' has more than ...").
analysis::System SystemOfText(const std::string& text);

// "placed() got an unknown coil 'Z3' (did you mean 'Z1'?)": the hint when a name is near.
std::string UnknownNameMessage(const std::string& call, const char* kind, const std::string& name,
                               const std::vector<std::string_view>& names);

// The placement the package passes: per coil named, the number texts dx, dy, dz (m) and
// optionally rx, ry, rz (degrees), read as tessavar-calc --place reads a design's coil. Every
// coil not named is as described; ValueError for a coil the system has not.
using SystemPlacementTexts = std::map<std::string, std::vector<std::string>>;
analysis::SystemAsBuilt SystemPlacementOf(const analysis::System& system,
                                          const SystemPlacementTexts& texts);

// The field of `source` at the centre, the reference of every deviation; throws
// RefusedSystemError by the one rule of a deviation (analysis::DeviationRefusal): no field
// there, or a filament of `filaments` through it.
Vector3 CentreFieldOf(const analysis::SystemSource& source,
                      const analysis::FilamentGeometry& filaments);

// A system computed once in one field model, as placed, for many evaluations.
class ComputedSystem {
 public:
  ComputedSystem(const std::string& text, analysis::FieldModel model,
                 const SystemPlacementTexts& placement);

  const analysis::System& Described() const { return source_.Described(); }
  const analysis::SystemSource& Source() const { return source_; }
  // The system's filaments in its model, as placed: where its field is singular.
  const analysis::FilamentGeometry& Filaments() const { return filaments_; }
  Vector3 CentreField() const { return CentreFieldOf(source_, filaments_); }

 private:
  analysis::SystemSource source_;
  analysis::FilamentGeometry filaments_;
};

}  // namespace tessavar::python
