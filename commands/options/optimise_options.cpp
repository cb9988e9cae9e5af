// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/optimise_options.h"

#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"
#include "text/echo_text.h"

namespace tessavar::options {

// Turns the texts of optimisation options into checked values, or throws OptionError naming the
// option. A range in one text takes two steps: ParseRange cuts it at its colon, then RangeOfEnds
// parses the ends that are present and leaves an absent one at the default of Range.
int ParseEvaluations(const std::string& text, const std::string& option) {
  return static_cast<int>(ParseCount(text, option, 1, kMaxEvaluations, ""));
}

analysis::Range RangeOfEnds(const std::optional<std::string>& low,
                            const std::optional<std::string>& high, const std::string& option) {
  analysis::Range range;
  if (low)
    range.low = ParseOptionNumber(*low, option);
  if (high)
    range.high = ParseOptionNumber(*high, option);
  return range;
}

analysis::Range ParseRange(const std::string& text, const std::string& option) {
  if (text.empty())
    return {};
  const std::size_t colon = text.find(':');
  // A second colon is refused, so 1:2:3 fails, while a lone colon passes and leaves both ends
  // open.
  if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
    throw OptionError(option + " " + Quoted(text) + " is not of the form LO:HI");
  const auto end = [&](std::size_t from, std::size_t to) -> std::optional<std::string> {
    // An empty stretch is an end left out: in "0.3:" the colon is at 3, so the upper end runs from
    // 4 to 4.
    if (from == to)
      return std::nullopt;
    return text.substr(from, to - from);
  };
  return RangeOfEnds(end(0, colon), end(colon + 1, text.size()), option);
}

void CheckHeightBounds(bool heightBounded, bool varyHeight, const std::string& rangeOption,
                       const std::string& varyOption) {
  if (heightBounded && !varyHeight)
    throw OptionError(rangeOption + " bounds the height, which only " + varyOption + " adjusts");
}

analysis::Objective ObjectiveNamed(const std::string& name, const std::string& option) {
  if (name == "ball")
    return analysis::Objective::kBall;
  if (name == "cube")
    return analysis::Objective::kCube;
  if (name == "flat")
    return analysis::Objective::kFlat;
  throw OptionError(option + " " + Quoted(name) + " is none of ball, cube or flat");
}

}  // namespace tessavar::options
