// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/study_options.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"
#include "text/echo_text.h"

namespace tessavar::options {

// Reads the options of a tolerance study into numbers and bounds, throwing OptionError at the
// first text it refuses. Both bound parsers split a text at its first '=', look the quantity up
// through RequireQuantity and read the number through ParseErrorBound; a quantity that is not
// named keeps the bound 0. The parser for a system also merges two layers, the bounds of every
// coil and those of single coils. RequireBoundsToScale works on bounds already parsed, so it has
// to run after them.
long double ParseErrorBound(analysis::ToleranceQuantity quantity, const std::string& text,
                            const std::string& option, const std::string& given) {
  const long double bound = ParseOptionNumber(text, option);
  if (!std::isfinite(bound) || bound < 0)
    throw OptionError(given + ": the bound must be a finite number of 0 or more");
  // A drawn shift is a placement of the coil, whose reach --place bounds.
  if (quantity <= analysis::kDz && bound > kMaxCoordinate)
    throw OptionError(given + ": the bound lies beyond 1E6 m, the reach of a placement");
  // The reach test needs the shifts to stand first in ToleranceQuantity, up to kDz: 2000000 is
  // refused for dz, while an angle or the turns may take it.
  return bound;
}

namespace {

// The quantity named `name`, or kQuantityCount.
int QuantityNamed(const std::string& name) {
  // Running past the last name leaves q at kQuantityCount, which is no valid index into the
  // bounds.
  int q = 0;
  while (q < analysis::kQuantityCount &&
         name != analysis::QuantityName(static_cast<analysis::ToleranceQuantity>(q)))
    ++q;
  return q;
}

// Turns the "not found" value into a refusal, so that callers can index bounds with the result
// directly. `text` is the whole option and serves the message alone.
int RequireQuantity(const std::string& name, const std::string& text) {
  const int q = QuantityNamed(name);
  if (q == analysis::kQuantityCount)
    throw OptionError("--tol '" + text + "': no quantity is called '" + name +
                      "' (they are dx, dy, dz, rx, ry, rz, a2, b2, turns)");
  return q;
}

}  // namespace

analysis::ToleranceBounds ParseErrorBounds(const std::vector<std::string>& texts) {
  using analysis::ToleranceQuantity;
  // Value-initialised, so each bound starts at 0.
  analysis::ToleranceBounds bounds{};
  std::set<int> seen;
  for (const std::string& text : texts) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
      throw OptionError("--tol '" + text + "' is not of the form QUANTITY=BOUND");
    // "dx=0.001" splits into "dx" and "0.001"; "dx=" leaves an empty number, which
    // ParseOptionNumber refuses.
    const std::string name = text.substr(0, equals);
    const int q = RequireQuantity(name, text);
    // Without this test a repeated quantity would silently overwrite its earlier bound.
    if (!seen.insert(q).second)
      throw OptionError("--tol: the quantity " + name + " is given twice");
    bounds[q] = ParseErrorBound(static_cast<ToleranceQuantity>(q), text.substr(equals + 1), "--tol",
                                "--tol '" + text + "'");
  }
  return bounds;
}

analysis::CoilBounds ParseSystemErrorBounds(const std::vector<std::string>& texts,
                                            const analysis::System& system) {
  using analysis::ToleranceQuantity;
  const std::size_t count = system.coils.size();
  analysis::ToleranceBounds every{};
  std::set<int> seenEvery;
  std::vector<analysis::ToleranceBounds> own(count);
  // Records which bounds were given, not their values: 0 is a bound a coil may be given, so a zero
  // in `own` cannot tell "given" from "not given".
  std::set<std::pair<std::size_t, int>> seenOwn;
  for (const std::string& text : texts) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
      throw OptionError("--tol '" + text + "' is not of the form [COIL:]QUANTITY=BOUND");
    const std::string head = text.substr(0, equals);
    // A quantity's name holds no ':', a coil's may: the last one before '=' ends the coil's.
    const std::size_t colon = head.rfind(':');
    // "A:B:dx" has its last ':' at 3, which gives the quantity "dx" and the coil "A:B".
    const std::string quantityName = colon == std::string::npos ? head : head.substr(colon + 1);
    const int q = RequireQuantity(quantityName, text);
    // The number is read before the coil is looked up and before the repeat tests, so a malformed
    // bound is the fault reported first.
    const long double bound =
        ParseErrorBound(static_cast<ToleranceQuantity>(q), text.substr(equals + 1), "--tol",
                        "--tol '" + text + "'");
    if (colon == std::string::npos) {
      if (!seenEvery.insert(q).second)
        throw OptionError("--tol: the quantity " + quantityName + " of every coil is given twice");
      every[q] = bound;
      continue;
    }
    const std::string coil = head.substr(0, colon);
    const std::optional<std::size_t> k = system.CoilIndex(coil);
    if (!k) {
      std::vector<std::string_view> names;
      for (const analysis::SystemCoil& c : system.coils)
        names.push_back(c.name);
      // An empty result means that no name is near enough, and the message then carries no hint.
      const std::string nearest = NearestName(coil, names.data(), names.size());
      throw OptionError("--tol '" + text + "': no coil of the system is called " + Quoted(coil) +
                        (nearest.empty() ? "" : " (did you mean " + Quoted(nearest) + "?)"));
    }
    // The key is the pair of coil and quantity, so "Z1:dx" and "Z2:dx" stand side by side and only
    // a second "Z1:dx" is refused.
    if (!seenOwn.insert({*k, q}).second)
      throw OptionError("--tol: the quantity " + quantityName + " of " + Quoted(coil) +
                        " is given twice");
    own[*k][q] = bound;
  }
  // Merging after the loop makes the order of the texts irrelevant: "Z1:dx=0" and "dx=0.001",
  // either way round, give 0 for Z1 and 0.001 for the other coils.
  analysis::CoilBounds bounds(count, every);
  for (const auto& [k, q] : seenOwn)
    bounds[k][q] = own[k][q];
  return bounds;
}

long double ParseTargetBall(const std::string& text, const std::string& option) {
  const long double r = ParseOptionNumber(text, option);
  // Written as a negation so that a NaN, which fails each comparison, is refused too.
  if (!(r > 0) || !std::isfinite(r))
    throw OptionError(option + " '" + text + "' is not a radius above 0");
  return r;
}

void RequireBoundsToScale(const analysis::ToleranceBounds& bounds, const std::string& option,
                          const std::string& boundsOption) {
  // Zero bounds stay zero under any factor, so a budget would have nothing to scale. One bound
  // above 0 is enough.
  if (std::all_of(bounds.begin(), bounds.end(), [](long double b) { return b == 0; }))
    throw OptionError(option + " scales the bounds of " + boundsOption + ", and none is given");
}

long double ParseConfidence(const std::string& text, const std::string& option) {
  const long double c = ParseOptionNumber(text, option);
  // Both ends are excluded: "0.95" passes, while "0", "1" and a percentage such as "95" are
  // refused.
  if (!(c > 0 && c < 1))
    throw OptionError(option + " '" + text + "' is not a fraction between 0 and 1");
  return c;
}

}  // namespace tessavar::options
