// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/tolerance_options.h"

#include "cli/range_options.h"
#include "cli/usage_error.h"
#include "text/echo_text.h"

namespace tessavar::cli {

// Turns the texts of --tolerance into numbers in the order given and throws at the first one out
// of range, so a returned list has one entry per text.
std::vector<long double> ParseTolerances(const std::vector<std::string>& texts) {
  std::vector<long double> tolerances;
  for (const std::string& text : texts) {
    const long double e = ParseOptionNumber(text, "--tolerance");
    // The range test is negated so that a NaN, which fails both comparisons, is refused as well.
    if (!(e > 0 && e < 1))
      throw UsageError("--tolerance " + Quoted(text) + " is not a fraction between 0 and 1");
    if (e < kFinestTolerance)
      throw UsageError("--tolerance " + Quoted(text) +
                       " is finer than 1E-17, below which the 80-bit field cannot tell a "
                       "deviation from rounding");
    tolerances.push_back(e);
  }
  return tolerances;
}

}  // namespace tessavar::cli
