// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/tolerance_options.h"

#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"
#include "text/echo_text.h"

namespace tessavar::options {

// Turns one option text into a tolerance in two range checks, each throwing an OptionError that
// names the option and quotes the text; the list form below applies it to each element.
long double ParseTolerance(const std::string& text, const std::string& option) {
  const long double e = ParseOptionNumber(text, option);
  // Negating the whole test also refuses a NaN, which fails both comparisons.
  if (!(e > 0 && e < 1))
    throw OptionError(option + " " + Quoted(text) + " is not a fraction between 0 and 1");
  // 1E-18 passes the first check and stops here; a value equal to the limit is accepted.
  if (e < kFinestTolerance)
    throw OptionError(option + " " + Quoted(text) +
                      " is finer than 1E-17, below which the 80-bit field cannot tell a "
                      "deviation from rounding");
  return e;
}

// Keeps order and duplicates; an empty list gives an empty result, and the first refused text
// throws, so no partial list is returned.
std::vector<long double> ParseTolerances(const std::vector<std::string>& texts,
                                         const std::string& option) {
  std::vector<long double> tolerances;
  for (const std::string& text : texts)
    tolerances.push_back(ParseTolerance(text, option));
  return tolerances;
}

}  // namespace tessavar::options
