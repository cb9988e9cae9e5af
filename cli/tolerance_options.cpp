// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/tolerance_options.h"

#include <limits>

#include "cli/echo_text.h"
#include "cli/range_options.h"
#include "cli/usage_error.h"

namespace tessavar::cli {

std::vector<long double> ParseTolerances(const std::vector<std::string>& texts) {
  std::vector<long double> tolerances;
  for (const std::string& text : texts) {
    const long double e = ParseLength(text, "--tolerance");
    if (!(e > 0 && e < 1))
      throw UsageError("--tolerance " + Quoted(text) + " is not a fraction between 0 and 1");
    // The results report the tolerance as a JSON number, a double: one it cannot carry would
    // read back as 0 or as a denormal of another value.
    if (e < std::numeric_limits<double>::min())
      throw UsageError("--tolerance " + Quoted(text) +
                       " is below 2.2E-308, the smallest tolerance");
    tolerances.push_back(e);
  }
  return tolerances;
}

}  // namespace tessavar::cli
