// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>

namespace tessavar::options {

// An option's value that the analyses cannot take: a text that is no number, a count out of its
// range, a tolerance too fine, a coil placed beyond reach. what() is one line that names the
// option as the caller named it ("--tolerance" on the command line, "tolerance" in the package)
// and the value given; the program shows it as a usage error, the package raises ValueError.
class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessavar::options
