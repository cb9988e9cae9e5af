// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/plane_option.h"

#include <optional>

#include "commands/options/option_error.h"
#include "text/echo_text.h"

namespace tessavar::options {

// Turns a plane's name into its analysis value through PlaneNamed, and throws OptionError with the
// option and the quoted name when that lookup comes back empty.
analysis::Plane PlaneOption(const std::string& name, const std::string& option) {
  if (const std::optional<analysis::Plane> plane = analysis::PlaneNamed(name))
    return *plane;
  throw OptionError(option + " " + Quoted(name) + " is none of xz, yz, xy");
}

}  // namespace tessavar::options
