// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Fuzzes FormatGeneral. Input: ten bytes of an x87 extended value (any bit pattern, missing bytes
// are zero), then one signed byte for the precision and one for the exponent digits (4 and 4 when
// missing).
//
// Beyond the sanitizers it checks the shape of the text, that "," and U+066B only replace the
// ".", that no floating-point flag is raised, that the exact integer path of the 18 digits agrees
// with the library's wherever it is taken, and that the text reads back through ParseNumber
// within one unit in its last digit, for the given precision and for 18 digits.

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "text/detail/conversion_internals.h"
#include "text/detail/exact_nearest_digits.h"
#include "text/detail/extended_bits.h"
#include "text/format_general.h"
#include "text/parse_number.h"

namespace {

[[noreturn]] void Fail(const char* what, long double x, std::string_view text) {
  std::fprintf(stderr, "%s: %.21Lg -> '%.*s'\n", what, x, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

std::string Replaced(std::string text, std::string_view separator) {
  if (const auto point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, separator);
  }
  return text;
}

// Groups: 1 the digits before the point, 2 those after it, 3 the exponent.
const std::regex& Shape() {
  static const std::regex shape("-?([0-9]+)(?:\\.([0-9]*[1-9]))?(?:E(-?[0-9]+))?");
  return shape;
}

// A text of that shape measured: the decimal exponent of its first significant digit and its
// significant digits.
struct Measure {
  explicit Measure(const std::smatch& m) {
    const std::string all = m[1].str() + m[2].str();
    const auto first = all.find_first_not_of('0');
    const auto last = all.find_last_not_of('0');
    const long exponent = m[3].length() == 0 ? 0 : std::stol(m[3].str());
    lead = static_cast<long>(m[1].length()) - static_cast<long>(first) - 1 + exponent;
    digits = all.substr(first, last - first + 1);
  }
  long lead;
  std::string digits;
};

// Whether a text's value lies beyond the midpoint between the largest value,
// 1.18973149535723176502...E4932, and 2^16384 (1.18973149535723176505...E4932). Rounding the
// largest values to 18 digits or fewer can land there; ParseNumber then rightly rejects the text.
bool BeyondRange(const Measure& text) {
  std::string digits = text.digits;
  digits.resize(std::max<std::size_t>(digits.size(), 18), '0');
  return text.lead > 4932 || (text.lead == 4932 && digits.compare(0, 18, "118973149535723176") > 0);
}

// Writes x with the given precision and checks that the text reads back within one unit in the
// precision-th digit: the first rounding to 18 digits is off by half a unit in the 18th, the
// second by half a unit in the precision-th, reading back by half a unit in the 64th bit.
void CheckRoundTrip(long double x, int precision, int exponent_digits) {
  const std::string text = tessavar::FormatGeneral(x, precision, exponent_digits, '.');
  std::smatch m;
  if (!std::regex_match(text, m, Shape())) {
    Fail("malformed text", x, text);
  }
  const int digits = std::clamp(precision, 2, 18);
  const Measure measure(m);
  const long lead = measure.lead;
  if (static_cast<int>(measure.digits.size()) > digits) {
    Fail("more significant digits than the precision", x, text);
  }
  const bool scientific = m[3].matched;
  if (scientific != (lead + 1 > digits || lead + 1 < -3)) {
    Fail("wrong notation", x, text);
  }
  if (scientific && exponent_digits >= 0 && exponent_digits <= 4 &&
      static_cast<int>(m[3].length() - (m[3].str()[0] == '-')) < exponent_digits) {
    Fail("exponent not padded", x, text);
  }
  const std::optional<long double> y = tessavar::TryParseNumber(text, '.');
  if (!y) {
    if (!BeyondRange(measure)) {
      Fail("does not read back", x, text);
    }
    return;
  }
  // The text's leading digit may be one decade above x's after a carry; that only widens the unit.
  const long double unit = std::pow(10.0L, lead - digits + 1);
  if (!(std::fabs(*y - x) <= unit)) {
    Fail("does not read back within one unit", x, text);
  }
}

// A normal value's 18 digits by the exact path, where it takes them, and by the library.
void CheckExactDigits(long double x) {
  tessavar::ExtendedBits bits = tessavar::BitsOf(x);
  if ((bits.sign_exponent & tessavar::kExtendedExponentMask) == 0) {
    return;  // a pseudo-denormal, made normal inside FormatGeneral
  }
  bits.sign_exponent &= tessavar::kExtendedExponentMask;
  const std::optional<tessavar::Digits> fast = tessavar::ExactNearestDigits(bits);
  if (!fast) {
    return;
  }
  const tessavar::Digits slow =
      tessavar::conversion_internals::NearestDigitsByLibrary(std::fabs(x));
  if (fast->significand != slow.significand || fast->count != slow.count ||
      fast->exponent != slow.exponent) {
    Fail("exact digits differ from the library's", x, std::to_string(fast->significand));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, data, std::min<std::size_t>(size, 10));
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  const int precision = size > 10 ? static_cast<std::int8_t>(data[10]) : 4;
  const int exponent_digits = size > 11 ? static_cast<std::int8_t>(data[11]) : 4;

  std::feclearexcept(FE_ALL_EXCEPT);
  const std::string text = tessavar::FormatGeneral(x, precision, exponent_digits, '.');
  if (std::fetestexcept(FE_ALL_EXCEPT) != 0) {
    Fail("raised a flag", x, text);
  }
  if (text.find(',') != std::string::npos) {
    Fail("comma with a point separator", x, text);
  }
  if (tessavar::FormatGeneral(x, precision, exponent_digits, ',') != Replaced(text, ",")) {
    Fail("comma text differs", x, text);
  }
  if (tessavar::FormatGeneral(x, precision, exponent_digits, U'\u066B') !=
      Replaced(text, "\u066B")) {
    Fail("U+066B text differs", x, text);
  }

  // Patterns the FPU rejects as operands: a nonzero exponent with the explicit leading bit clear.
  const bool exponent_nonzero = (bytes[8] | (bytes[9] & 0x7F)) != 0;
  const bool leading_bit = (bytes[7] & 0x80) != 0;
  if ((exponent_nonzero && !leading_bit) || std::isnan(x)) {
    if (text != "NAN") {
      Fail("not NAN", x, text);
    }
    return 0;
  }
  if (std::isinf(x)) {
    if (text != (x < 0 ? "-INF" : "INF")) {
      Fail("not INF", x, text);
    }
    return 0;
  }
  if (std::fabs(x) < LDBL_MIN) {
    if (text != "0") {
      Fail("not 0", x, text);
    }
    return 0;
  }
  CheckExactDigits(x);
  if (std::signbit(x) != (text[0] == '-')) {
    Fail("wrong sign", x, text);
  }
  CheckRoundTrip(x, precision, exponent_digits);
  CheckRoundTrip(x, 18, 4);
  return 0;
}
