// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/options/system_inputs.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <stdexcept>

#include "cli/options/usage_error.h"
#include "commands/bounded_file.h"
#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"
#include "commands/options/system_file.h"
#include "text/echo_text.h"

namespace tessavar::cli {

// CLI11 keeps references to these fields and fills them when it parses, after this function has
// returned, so `options` must outlive the parse. The texts are stored raw and converted by the
// load functions; an empty one counts as not given.
void AddSystemOptions(CLI::App& command, SystemOptions& options) {
  command
      .add_option("--system", options.file,
                  "A system file of any number of coils in place of the design options ('-' "
                  "for the standard input)")
      ->type_name("FILE");
  command
      .add_option("--mu0", options.mu0,
                  "The magnetic constant of the system: window (the window's, the default) or "
                  "codata2018 (1.25663706212E-6 H/m); overrides the file's")
      ->type_name("NAME");
  // Read once, at registration, so withTarget must be set before the call. When it is false,
  // targetField keeps its initial empty text and LoadDrivenSystem leaves the currents alone.
  if (options.withTarget) {
    command
        .add_option("--target-field", options.targetField,
                    "Set the circuits' currents so that the field at the centre is BX,BY,BZ (T), "
                    "by least squares when the circuits cannot reach it")
        ->type_name("BX,BY,BZ");
  }
}

bool SystemGiven(const SystemOptions& options) {
  return !options.file.empty();
}

void RequireOneDescription(const DesignOptions& design, const SystemOptions& system) {
  if (!SystemGiven(system)) {
    if (!system.mu0.empty())
      throw UsageError("--mu0 needs --system: a three-coil design has the window's constants");
    if (!system.targetField.empty())
      throw UsageError("--target-field needs --system");
    return;
  }
  if (!design.assignments.empty() || design.designFileGiven || design.current || design.merritt)
    throw UsageError(
        "--system describes the whole system: it takes no FIELD=TEXT, --design, --current or "
        "--merritt");
}

analysis::System LoadSystem(const SystemOptions& options) {
  analysis::System system;
  try {
    // Both kinds of file error become a UsageError with their text unchanged, so a caller handles
    // one type whether the system came from a path or the standard input.
    if (options.file == "-") {
      system = options::ParseSystemText(
          ReadBoundedStream(stdin, "system file", "-", options::kMaxSystemFileBytes), "-");
    } else {
      system = options::ReadSystemFile(options.file);
    }
  } catch (const options::SystemFileError& e) {
    throw UsageError(e.what());
  } catch (const BoundedFileError& e) {
    throw UsageError(e.what());
  }
  // Applied after the file is read, so that the option wins over the file's constant.
  if (!options.mu0.empty()) {
    const auto constant = analysis::MagneticConstantNamed(options.mu0);
    if (!constant)
      throw UsageError("--mu0: " + Quoted(options.mu0) + " is neither window nor codata2018");
    system.mu0 = *constant;
  }
  return system;
}

analysis::System LoadDrivenSystem(const SystemOptions& options, const analysis::FieldModel& model,
                                  std::optional<analysis::TargetDrive>* drive) {
  analysis::System system = LoadSystem(options);
  // Without a target `drive` is not written, so an optional that was empty stays empty.
  if (options.targetField.empty())
    return system;
  Vector3 target;
  try {
    target = options::ParsePoint(options.targetField, "--target-field");
  } catch (const options::OptionError& e) {
    throw UsageError(e.what());
  }
  // A target that does not parse was a UsageError above; from here on the text is valid and a
  // failure concerns the system itself, hence RefusedDesign.
  try {
    const analysis::TargetDrive found = analysis::DriveToField(system, model, target);
    // `drive` is written only after both calls have succeeded, so a refusal leaves it as the
    // caller passed it.
    system = analysis::WithCurrents(system, found.currents);
    if (drive)
      *drive = found;
  } catch (const analysis::SystemModelError& e) {
    throw RefusedDesign(e.what());
  } catch (const std::invalid_argument& e) {
    throw RefusedDesign(std::string("--target-field: ") + e.what());
  }
  return system;
}

}  // namespace tessavar::cli
