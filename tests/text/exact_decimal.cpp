// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace tessavar::exact {
namespace {

// Turns the bits of extended values into full decimal expansions by integer multiplication alone,
// and judges roundings against them. Decompose splits a value into significand and power of two,
// BigNatural multiplies the power in, and MakeDecimal strips the outer zeros, a form that Compare
// and RoundToDigits rely on. IsCorrectlyRounded then tests whether a decimal lies between the
// midpoints on either side of a result.
__extension__ typedef unsigned __int128 Wide;

// A natural number in base 10^9, least significant limb first.
class BigNatural {
 public:
  explicit BigNatural(Wide value) {
    // Zero leaves no limbs at all, and otherwise the top limb is nonzero, so ToString can print it
    // without padding.
    while (value != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    }
  }

  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      // Cannot overflow: a limb is below 10^9 and the factor below 2^32, so the product stays near
      // 4.3E18 and the carry below 2^32.
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    // The carry can exceed one limb: 4294967295 becomes the limbs 294967295 and 4.
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  // Multiplies by base^power, in steps whose factor fits 32 bits.
  void MultiplyByPower(std::uint32_t base, long power) {
    // The step becomes 2^31 for base 2 and 5^13 for base 5, so 5^30 takes two steps and four
    // single factors. The base must be at least 2, or the loop never ends.
    std::uint32_t step = 1;
    int step_power = 0;
    while (std::uint64_t{step} * base <= std::numeric_limits<std::uint32_t>::max()) {
      step *= base;
      ++step_power;
    }
    for (; power >= step_power; power -= step_power) {
      Multiply(step);
    }
    for (; power > 0; --power) {
      Multiply(base);
    }
  }

  std::string ToString() const {
    if (limbs_.empty()) {
      return "";
    }
    std::string text = std::to_string(limbs_.back());
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
      const std::string limb = std::to_string(*it);
      // Lower limbs need their leading zeros: the limbs 5 and 1 stand for 1000000005, not 15.
      text.append(9 - limb.size(), '0').append(limb);
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

// A finite value's magnitude as significand * 2^exponent, read from its bits: the 64-bit
// significand with its explicit leading bit, and the biased 15-bit exponent (0 for denormals,
// which share the exponent of the smallest normals).
struct Binary {
  Wide significand;
  long exponent;
};

Binary Decompose(long double x) {
  static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended format expected");
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &x, sizeof x);
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  // Copying 8 and then 2 bytes relies on the little-endian x87 layout; padding bytes after them
  // are ignored.
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_exponent, bytes + 8, 2);
  // The mask drops the sign, so callers get magnitudes.
  const long biased = sign_exponent & 0x7FFF;
  // Subtracting 63 beside the bias makes the significand an integer: 1.0 is 2^63 * 2^-63.
  return {significand, (biased == 0 ? 1 : biased) - 16383 - 63};
}

Decimal ExactBinary(Wide significand, long exponent) {
  if (significand == 0) {
    return {};
  }
  BigNatural n(significand);
  if (exponent >= 0) {
    n.MultiplyByPower(2, exponent);
    return MakeDecimal(n.ToString(), 0);
  }
  // Uses 2^-k = 5^k * 10^-k: 3 * 2^-2 becomes 3 * 25 = 75 with exponent -2, which is 0.75.
  n.MultiplyByPower(5, -exponent);
  return MakeDecimal(n.ToString(), exponent);
}

Decimal Midpoint(Binary a, Binary b) {
  // Aligning to the smaller exponent only shifts left, so no bit is lost. The halving happens in
  // the exponent, as common - 1. The exponents must lie close enough for the shifted significand
  // to fit 128 bits.
  const long common = std::min(a.exponent, b.exponent);
  const Wide sum =
      (a.significand << (a.exponent - common)) + (b.significand << (b.exponent - common));
  return ExactBinary(sum, common - 1);
}

// Adds one unit in the last digit of a digit string; returns false on a carry out of the first.
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return true;
    }
    *it = '0';
  }
  // The digits are all zeros by now; the caller has to put the 1 in front.
  return false;
}

}  // namespace

Decimal MakeDecimal(std::string_view digits, long exponent) {
  const auto first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = digits.find_last_not_of('0');
  // Dropped trailing zeros move into the exponent: "00120" with exponent 0 becomes "12" with
  // exponent 1.
  exponent += static_cast<long>(digits.size() - 1 - last);
  return {std::string(digits.substr(first, last - first + 1)), exponent};
}

Decimal ExactValue(long double x) {
  const Binary b = Decompose(x);
  return ExactBinary(b.significand, b.exponent);
}

Decimal ExactMidpoint(long double a, long double b) {
  return Midpoint(Decompose(a), Decompose(b));
}

Decimal OverflowThreshold() {
  // The largest value is (2^64 - 1) * 2^16320, so 2^16384 is shifted by 64 bits and the sum is
  // 2^65 - 1.
  return Midpoint(Decompose(std::numeric_limits<long double>::max()), Binary{1, 16384});
}

int Compare(const Decimal& a, const Decimal& b) {
  // Zero has no digits, so its Lead() says nothing about its size and must not be compared.
  if (a.IsZero() || b.IsZero()) {
    return static_cast<int>(!a.IsZero()) - static_cast<int>(!b.IsZero());
  }
  if (a.Lead() != b.Lead()) {
    return a.Lead() < b.Lead() ? -1 : 1;
  }
  // Same decade: the digit strings compare as fractions, and without trailing zeros the longer of
  // two strings with a common prefix is the greater.
  const int order = a.digits.compare(b.digits);
  return (order > 0) - (order < 0);
}

Decimal RoundToDigits(const Decimal& x, int count, Rounding rounding) {
  if (static_cast<int>(x.digits.size()) <= count) {
    return x;
  }
  std::string kept = x.digits.substr(0, count);
  const char next = x.digits[count];
  const bool tail_nonzero =
      x.digits.size() > static_cast<std::size_t>(count) + 1;  // no trailing zeros
  bool up;
  if (rounding == Rounding::kHalfUp) {
    up = next >= '5';
  } else {
    // A 5 is a tie only when nothing follows it. To two digits, 125 stays 12, 135 goes to 14, and
    // 1251 goes to 13.
    up = next > '5' || (next == '5' && (tail_nonzero || (kept.back() - '0') % 2 == 1));
  }
  long exponent = x.exponent + static_cast<long>(x.digits.size()) - count;
  // A carry out of all nines keeps the digit count: 999 to two digits turns "99" into "00", then
  // "10" with the exponent raised from 1 to 2, which is 1000.
  if (up && !Increment(kept)) {
    kept.insert(kept.begin(), '1');
    kept.pop_back();
    ++exponent;
  }
  return MakeDecimal(kept, exponent);
}

std::string ScientificText(const Decimal& x, std::string_view separator) {
  if (x.IsZero()) {
    return "0";
  }
  std::string text(1, x.digits[0]);
  if (x.digits.size() > 1) {
    text.append(separator).append(x.digits, 1);
  }
  return text + "E" + std::to_string(x.Lead());
}

std::optional<SignedDecimal> ReadFormattedText(std::string_view text, std::string_view separator) {
  SignedDecimal result;
  std::size_t i = 0;
  // Advances the shared position past a run of digits, which may be empty; the callers reject an
  // empty run.
  auto digits = [&] {
    const std::size_t begin = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
    }
    return text.substr(begin, i - begin);
  };
  if (i < text.size() && text[i] == '-') {
    result.negative = true;
    ++i;
  }
  const std::string_view integer = digits();
  if (integer.empty()) {
    return std::nullopt;
  }
  std::string_view fraction;
  if (text.substr(i).starts_with(separator)) {
    i += separator.size();
    fraction = digits();
    if (fraction.empty()) {
      return std::nullopt;
    }
  }
  long exponent = 0;
  if (i < text.size() && text[i] == 'E') {
    ++i;
    // Only a minus is skipped, so "E+5" fails for want of digits.
    const bool negative = i < text.size() && text[i] == '-';
    i += negative ? 1 : 0;
    const std::string_view power = digits();
    if (power.empty()) {
      return std::nullopt;
    }
    // Padded exponents such as "0006" read as 6; one beyond the range of long makes stol throw.
    exponent = std::stol(std::string(power));
    exponent = negative ? -exponent : exponent;
  }
  if (i != text.size()) {
    return std::nullopt;
  }
  std::string all(integer);
  all.append(fraction);
  // Each fraction digit lowers the exponent by one: "0.0171" gives "00171" with exponent -4,
  // stored as 171 * 10^-4.
  result.magnitude = MakeDecimal(all, exponent - static_cast<long>(fraction.size()));
  return result;
}

bool HasEvenSignificand(long double x) {
  return Decompose(x).significand % 2 == 0;
}

::testing::AssertionResult IsCorrectlyRounded(const Decimal& x, std::optional<long double> result) {
  const Decimal threshold = OverflowThreshold();
  const auto text = [&] { return ScientificText(x, ".").substr(0, 60) + "..."; };
  if (!result) {
    // A tie at the threshold goes to 2^16384, whose significand is even: beyond the range too.
    if (Compare(x, threshold) >= 0) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << text() << " was rejected but is within the range";
  }
  const long double v = *result;
  // The sign bit also rejects negative zero, which a comparison with 0 would let through.
  if (!std::isfinite(v) || std::signbit(v)) {
    return ::testing::AssertionFailure() << text() << " gave " << v;
  }
  constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
  const bool even = HasEvenSignificand(v);
  // Below: everything from the midpoint with the next value down (0 has none).
  if (v > 0) {
    const int below = Compare(x, ExactMidpoint(std::nextafter(v, 0.0L), v));
    // A decimal exactly on a midpoint belongs to the neighbour with the even significand, so an
    // odd result is wrong there.
    if (below < 0 || (below == 0 && !even)) {
      return ::testing::AssertionFailure() << text() << " gave " << v << ", which is too large";
    }
  }
  // The next value above the largest finite one is infinity, which has no midpoint to compute, so
  // the threshold takes its place.
  const Decimal upper = v == std::numeric_limits<long double>::max()
                            ? threshold
                            : ExactMidpoint(v, std::nextafter(v, kInfinity));
  const int above = Compare(x, upper);
  if (above > 0 || (above == 0 && !even)) {
    return ::testing::AssertionFailure() << text() << " gave " << v << ", which is too small";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tessavar::exact
