// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "text/format_general.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/detail/conversion_internals.h"
#include "text/detail/exact_nearest_digits.h"
#include "text/detail/extended_bits.h"
#include "text/detail/utf8_char.h"

namespace tessavar {
namespace {

constexpr int kFirstDigits = kNearestDigits;  // significant digits of the first, nearest rounding
constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = kFirstDigits;
constexpr int kMaxPaddedExponentDigits = 4;

constexpr std::array<std::uint64_t, kFirstDigits + 1> kPowersOfTen = [] {
  std::array<std::uint64_t, kFirstDigits + 1> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

}  // namespace

namespace conversion_internals {

// 18 significant digits, rounded to nearest (exact ties to even). std::to_chars is
// locale-independent, correctly rounded for the extended format whatever the rounding mode, and
// raises no floating-point flags; it writes "d.ddddddddddddddddde[+-]x" for a positive normal
// value.
Digits NearestDigitsByLibrary(long double magnitude) noexcept {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, magnitude,
                                  std::chars_format::scientific, kFirstDigits - 1)
                        .ptr;
  std::uint64_t fraction = 0;
  std::from_chars(text + 2, text + kFirstDigits + 1, fraction);
  const char* sign = text + kFirstDigits + 2;  // after "e"
  int power = 0;
  std::from_chars(sign + 1, end, power);
  return {static_cast<std::uint64_t>(text[0] - '0') * kPowersOfTen[kFirstDigits - 1] + fraction,
          kFirstDigits, (*sign == '-' ? -power : power) + 1};
}

}  // namespace conversion_internals

namespace {

// The digit generation of the library takes most of the time of a formatting; the exact integer
// path gives the same 18 digits for every magnitude of the results several times faster, and the
// library is left the rest of the range.
Digits NearestDigits(ExtendedBits magnitude) noexcept {
  if (const std::optional<Digits> digits = ExactNearestDigits(magnitude)) {
    return *digits;
  }
  return conversion_internals::NearestDigitsByLibrary(ExtendedOf(magnitude));
}

// Cuts to `precision` digits, rounding half up on the first dropped digit, then drops trailing
// zeros. A carry out of the first digit leaves the single digit 1 one decade higher.
void RoundHalfUp(Digits& digits, int precision) noexcept {
  if (precision < digits.count) {
    const std::uint64_t cut = kPowersOfTen[digits.count - precision];
    const bool up = digits.significand % cut >= cut / 2;
    digits.significand = digits.significand / cut + (up ? 1 : 0);
    digits.count = precision;
    if (digits.significand == kPowersOfTen[precision]) {
      digits.significand /= 10;
      ++digits.exponent;
    }
  }
  while (digits.count > 1 && digits.significand % 10 == 0) {
    digits.significand /= 10;
    --digits.count;
  }
}

// Appends to a fixed buffer sized for the longest text: a sign, "0", a separator of up to four
// bytes, three zeros and 18 digits in fixed notation; a sign, 18 digits, a separator, "E-" and
// four exponent digits in scientific notation.
class TextBuffer {
 public:
  void Put(char c) noexcept { text_[size_++] = c; }
  void Put(std::string_view s) noexcept {
    std::copy(s.begin(), s.end(), text_ + size_);
    size_ += s.size();
  }
  void PutZeros(int count) noexcept {
    for (int i = 0; i < count; ++i) {
      Put('0');
    }
  }
  std::string str() const { return std::string(text_, size_); }

 private:
  char text_[48];
  std::size_t size_ = 0;
};

void PutScientific(std::string_view digits, int exponent, int exponentDigits,
                   std::string_view separator, TextBuffer& out) noexcept {
  out.Put(digits[0]);
  if (digits.size() > 1) {
    out.Put(separator);
    out.Put(digits.substr(1));
  }
  out.Put('E');
  const int power = exponent - 1;
  if (power < 0) {
    out.Put('-');
  }
  char text[8];
  const char* end = std::to_chars(text, text + sizeof text, std::abs(power)).ptr;
  const int written = static_cast<int>(end - text);
  if (exponentDigits >= 0 && exponentDigits <= kMaxPaddedExponentDigits) {
    out.PutZeros(exponentDigits - written);
  }
  out.Put({text, static_cast<std::size_t>(written)});
}

void PutFixed(std::string_view digits, int exponent, std::string_view separator,
              TextBuffer& out) noexcept {
  if (exponent > 0) {
    const auto whole = static_cast<std::size_t>(exponent);
    out.Put(digits.substr(0, whole));
    if (digits.size() > whole) {
      out.Put(separator);
      out.Put(digits.substr(whole));
    } else {
      out.PutZeros(static_cast<int>(whole - digits.size()));
    }
  } else {
    out.Put('0');
    out.Put(separator);
    out.PutZeros(-exponent);
    out.Put(digits);
  }
}

// What a value is to the format, read from its bits alone: no floating-point operation runs, so
// none can raise a flag, and the sign and the class cost no round trip through the FPU.
// The x87 format stores the leading bit of the significand, which makes some patterns that
// arithmetic never produces. With a nonzero exponent and that bit clear (unnormals, pseudo-NaNs,
// pseudo-infinities) a pattern is no number to the FPU: as an operand it is invalid and gives NaN.
// std::isnan does not see them reliably: an FPU compare calls them NaN, a test of the bits does
// not, and which of the two it compiles to depends on the compiler and its options.
// With a zero exponent and the bit set (a pseudo-denormal) the FPU reads the value of the same
// significand with the smallest normal exponent, while the run-time library's formatting reads
// something else. So the bits decide: the first kind is NaN, the second is made canonical.
enum class Kind { kNan, kInfinity, kBelowNormal, kNormal };

Kind Classify(ExtendedBits& bits) noexcept {
  const bool leadingBit = (bits.significand >> 63) != 0;
  const int exponent = bits.sign_exponent & kExtendedExponentMask;
  if (exponent == kExtendedExponentMask) {
    return leadingBit && bits.significand << 1 == 0 ? Kind::kInfinity : Kind::kNan;
  }
  if (exponent != 0) {
    return leadingBit ? Kind::kNormal : Kind::kNan;
  }
  if (leadingBit) {
    bits.sign_exponent |= 1;  // a pseudo-denormal
    return Kind::kNormal;
  }
  return Kind::kBelowNormal;  // zero or a denormal
}

}  // namespace

std::string FormatGeneral(long double value, int precision, int exponentDigits,
                          char32_t separator) {
  ExtendedBits bits = BitsOf(value);
  const Kind kind = Classify(bits);
  const bool negative = (bits.sign_exponent & kExtendedSignBit) != 0;
  switch (kind) {
    case Kind::kNan:
      return "NAN";
    case Kind::kInfinity:
      return negative ? "-INF" : "INF";
    case Kind::kBelowNormal:
      return "0";
    case Kind::kNormal:
      break;
  }
  bits.sign_exponent &= kExtendedExponentMask;  // the magnitude

  const int p = std::clamp(precision, kMinPrecision, kMaxPrecision);
  Digits digits = NearestDigits(bits);
  RoundHalfUp(digits, p);

  char digitText[kFirstDigits];
  const char* digits_end =
      std::to_chars(digitText, digitText + kFirstDigits, digits.significand).ptr;
  const std::string_view d(digitText, static_cast<std::size_t>(digits_end - digitText));

  const Utf8Char separator_utf8(separator);
  TextBuffer text;
  if (negative) {
    text.Put('-');
  }
  // The notation is chosen on the exponent after rounding, so 9999.5 at precision 4 is 1E0004.
  if (digits.exponent > p || digits.exponent < -3) {
    PutScientific(d, digits.exponent, exponentDigits, separator_utf8.view(), text);
  } else {
    PutFixed(d, digits.exponent, separator_utf8.view(), text);
  }
  return text.str();
}

}  // namespace tessavar
