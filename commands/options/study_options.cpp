// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/study_options.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"

namespace tessavar::options {

long double ParseErrorBound(analysis::ToleranceQuantity quantity, const std::string& text,
                            const std::string& option, const std::string& given) {
  const long double bound = ParseOptionNumber(text, option);
  if (!std::isfinite(bound) || bound < 0)
    throw OptionError(given + ": the bound must be a finite number of 0 or more");
  // A drawn shift is a placement of the coil, whose reach --place bounds.
  if (quantity <= analysis::kDz && bound > kMaxCoordinate)
    throw OptionError(given + ": the bound lies beyond 1E6 m, the reach of a placement");
  return bound;
}

analysis::ToleranceBounds ParseErrorBounds(const std::vector<std::string>& texts) {
  using analysis::kQuantityCount;
  using analysis::ToleranceQuantity;
  analysis::ToleranceBounds bounds{};
  std::set<int> seen;
  for (const std::string& text : texts) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
      throw OptionError("--tol '" + text + "' is not of the form QUANTITY=BOUND");
    const std::string name = text.substr(0, equals);
    int q = 0;
    while (q < kQuantityCount && name != analysis::QuantityName(static_cast<ToleranceQuantity>(q)))
      ++q;
    if (q == kQuantityCount)
      throw OptionError("--tol '" + text + "': no quantity is called '" + name +
                        "' (they are dx, dy, dz, rx, ry, rz, a2, b2, turns)");
    if (!seen.insert(q).second)
      throw OptionError("--tol: the quantity " + name + " is given twice");
    bounds[q] = ParseErrorBound(static_cast<ToleranceQuantity>(q), text.substr(equals + 1), "--tol",
                                "--tol '" + text + "'");
  }
  return bounds;
}

long double ParseTargetBall(const std::string& text, const std::string& option) {
  const long double r = ParseOptionNumber(text, option);
  if (!(r > 0) || !std::isfinite(r))
    throw OptionError(option + " '" + text + "' is not a radius above 0");
  return r;
}

void RequireBoundsToScale(const analysis::ToleranceBounds& bounds, const std::string& option,
                          const std::string& boundsOption) {
  if (std::all_of(bounds.begin(), bounds.end(), [](long double b) { return b == 0; }))
    throw OptionError(option + " scales the bounds of " + boundsOption + ", and none is given");
}

long double ParseConfidence(const std::string& text, const std::string& option) {
  const long double c = ParseOptionNumber(text, option);
  if (!(c > 0 && c < 1))
    throw OptionError(option + " '" + text + "' is not a fraction between 0 and 1");
  return c;
}

}  // namespace tessavar::options
