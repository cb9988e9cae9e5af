// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "commands/options/option_numbers.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "commands/options/option_error.h"
#include "text/echo_text.h"
#include "text/parse_number.h"

namespace tessavar::options {

namespace {

// A whole number of decimal digits from `least` to `most`, as unsigned so that the seeds'
// whole range fits; the counts pass bounds within the signed range.
std::uint64_t ParseDigits(const std::string& text, const std::string& option, std::uint64_t least,
                          std::uint64_t most, const char* unit) {
  const std::string given = option + " " + Quoted(text);
  // A lone "-" does not count as negative: it stays among the digits and fails the digit test.
  // "-5" passes that test as 5 and is then refused for its sign.
  const bool negative = text.size() > 1 && text[0] == '-';
  const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    throw OptionError(given + " is not a whole number in decimal digits");
  // A negative number of any size, however many digits, lies below the least count.
  if (negative)
    throw OptionError(given + " is not a whole number of " + std::to_string(least) + " or more");
  std::uint64_t count = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // On overflow from_chars leaves count at 0, so without the error code an overlong number would
  // be called too small, or be taken as 0 where `least` is 0.
  if (ec == std::errc::result_out_of_range || count > most)
    throw OptionError(given + " is more than " + std::to_string(most) + unit);
  if (count < least)
    throw OptionError(given + " is not a whole number of " + std::to_string(least) + " or more");
  return count;
}

}  // namespace

// Empty parts are kept, so that callers can check the number of parts: "a,,b" gives three, the
// middle one empty, and an empty text gives one empty part.
std::vector<std::string> SplitOptionValue(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // For the last part `end` is npos, and npos - start is still at least the length left, so
    // substr takes the rest.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos)
      return parts;
    start = end + 1;
  }
}

long double ParseOptionNumber(const std::string& text, const std::string& option) {
  const std::optional<long double> value = TryParseNumber(text, U'.');
  // A text that TrimControls would alter is refused even when TryParseNumber reads it.
  if (!value || text.empty() || text != TrimControls(text))
    throw OptionError(option + ": " + Quoted(text) + " is not a number");
  return *value;
}

// Neither bound may be negative: the casts would turn it into a huge unsigned number. The result
// fits the signed type because it is at most `most`.
std::int64_t ParseCount(const std::string& text, const std::string& option, std::int64_t least,
                        std::int64_t most, const char* unit) {
  return static_cast<std::int64_t>(ParseDigits(text, option, static_cast<std::uint64_t>(least),
                                               static_cast<std::uint64_t>(most), unit));
}

std::int64_t ParseSampleCount(const std::string& text, const std::string& option) {
  return ParseCount(text, option, 1, analysis::kMaxSamplePoints, " samples");
}

std::uint64_t ParseSeed(const std::string& text, const std::string& option) {
  return ParseDigits(text, option, 0, std::numeric_limits<std::uint64_t>::max(), "");
}

Vector3 ParsePoint(const std::string& text, const std::string& option) {
  const std::vector<std::string> parts = SplitOptionValue(text, ',');
  // Both "1,2" and "1,2,3,4" stop here, before any part is read as a number.
  if (parts.size() != 3)
    throw OptionError(option + " " + Quoted(text) + " is not of the form X,Y,Z");
  return {ParseOptionNumber(parts[0], option), ParseOptionNumber(parts[1], option),
          ParseOptionNumber(parts[2], option)};
}

std::array<analysis::GridAxis, 3> ParseGrid(const std::string& text) {
  const std::vector<std::string> axes = SplitOptionValue(text, ',');
  if (axes.size() != 3) {
    throw OptionError("--grid " + Quoted(text) + " is not of the form X0:X1:NX,Y0:Y1:NY,Z0:Z1:NZ");
  }
  std::array<analysis::GridAxis, 3> grid;
  const char* names[] = {"x", "y", "z"};
  for (int a = 0; a < 3; ++a) {
    const std::vector<std::string> parts = SplitOptionValue(axes[a], ':');
    const std::string context = std::string("--grid, the ") + names[a] + " range";
    if (parts.size() != 3)
      throw OptionError(context + " " + Quoted(axes[a]) + " is not of the form FROM:TO:COUNT");
    grid[a] = {ParseOptionNumber(parts[0], context), ParseOptionNumber(parts[1], context),
               ParseCount(parts[2], context + ": the count")};
    // A single point cannot stand at both ends, so 0:0:1 is accepted and 0:1:1 is refused.
    if (grid[a].count == 1 && grid[a].from != grid[a].to)
      throw OptionError(context + " " + Quoted(axes[a]) + " has one point but two different ends");
  }
  // The counts were checked one axis at a time above; here the three are weighed together, and a
  // negative result stands for too many points.
  if (analysis::GridPointCount(grid[0].count, grid[1].count, grid[2].count) < 0) {
    throw OptionError("--grid " + Quoted(text) + " has more than " +
                      std::to_string(analysis::kMaxSamplePoints) + " points");
  }
  return grid;
}

// The result holds H0, H1, V0, V1 in that order: "0:1,-2:2" gives 0, 1, -2, 2.
std::array<long double, 4> ParseRectangle(const std::string& text, const std::string& option) {
  const std::vector<std::string> ranges = SplitOptionValue(text, ',');
  std::array<long double, 4> r{};
  // Unless there are exactly two ranges the body never runs, and a range without exactly two ends
  // breaks out of the loop; both cases reach the error about the form at the end.
  for (std::size_t i = 0; i < 2 && ranges.size() == 2; ++i) {
    const std::vector<std::string> parts = SplitOptionValue(ranges[i], ':');
    if (parts.size() != 2)
      break;
    r[2 * i] = ParseOptionNumber(parts[0], option);
    r[2 * i + 1] = ParseOptionNumber(parts[1], option);
    // The negated less-than also refuses equal ends, such as 1:1, and would refuse a NaN, which a
    // plain >= would let through.
    if (!(r[2 * i] < r[2 * i + 1]))
      throw OptionError(option + " " + Quoted(ranges[i]) + " is not a rising range");
    if (i == 1)
      return r;
  }
  throw OptionError(option + " " + Quoted(text) + " is not of the form H0:H1,V0:V1");
}

}  // namespace tessavar::options
