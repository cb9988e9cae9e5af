#include "format_general.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "utf8_char.h"

namespace tessavar {
namespace {

constexpr int kFirstDigits = 18;  // significant digits of the first, nearest rounding
constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = kFirstDigits;
constexpr int kMaxPaddedExponentDigits = 4;

constexpr std::uint64_t Pow10(int n) noexcept {
  std::uint64_t p = 1;
  while (n-- > 0) {
    p *= 10;
  }
  return p;
}

// The magnitude as the digit string D of `significand` (`count` digits, the first not 0) and the
// decimal exponent E of 0.D * 10^E. 18 digits fit 64 bits, so the roundings are integer
// arithmetic.
struct Digits {
  std::uint64_t significand;
  int count;
  int exponent;
};

// 18 significant digits, rounded to nearest (exact ties to even). std::to_chars is
// locale-independent, correctly rounded for the extended format whatever the rounding mode, and
// raises no floating-point flags; it writes "d.ddddddddddddddddde[+-]x" for a positive normal
// value.
Digits NearestDigits(long double magnitude) noexcept {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, magnitude,
                                  std::chars_format::scientific, kFirstDigits - 1)
                        .ptr;
  std::uint64_t fraction = 0;
  std::from_chars(text + 2, text + kFirstDigits + 1, fraction);
  const char* sign = text + kFirstDigits + 2;  // after "e"
  int power = 0;
  std::from_chars(sign + 1, end, power);
  return {static_cast<std::uint64_t>(text[0] - '0') * Pow10(kFirstDigits - 1) + fraction,
          kFirstDigits, (*sign == '-' ? -power : power) + 1};
}

// Cuts to `precision` digits, rounding half up on the first dropped digit, then drops trailing
// zeros. A carry out of the first digit leaves the single digit 1 one decade higher.
void RoundHalfUp(Digits& digits, int precision) noexcept {
  if (precision < digits.count) {
    const std::uint64_t cut = Pow10(digits.count - precision);
    const bool up = digits.significand % cut >= cut / 2;
    digits.significand = digits.significand / cut + (up ? 1 : 0);
    digits.count = precision;
    if (digits.significand == Pow10(precision)) {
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

// The x87 format stores the leading bit of the significand, which makes some patterns that
// arithmetic never produces. With a nonzero exponent and that bit clear (unnormals, pseudo-NaNs,
// pseudo-infinities) a pattern is no number to the FPU: as an operand it is invalid and gives NaN.
// std::isnan does not see them reliably: an FPU compare calls them NaN, a test of the bits does
// not, and which of the two it compiles to depends on the compiler and its options.
// With a zero exponent and the bit set (a pseudo-denormal) the FPU reads the value of the same
// significand with the smallest normal exponent, while the run-time library's formatting reads
// something else. So the bits decide: the first kind is NaN, the second is made canonical.
long double Canonical(long double value) noexcept {
  static_assert(LDBL_MANT_DIG == 64, "x87 extended format expected");
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  char* bytes = reinterpret_cast<char*>(&value);
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&sign_exponent, bytes + sizeof significand, sizeof sign_exponent);
  const bool leading_bit = (significand >> 63) != 0;
  if ((sign_exponent & 0x7FFF) != 0) {
    return leading_bit ? value : std::numeric_limits<long double>::quiet_NaN();
  }
  if (leading_bit) {
    sign_exponent |= 1;
    std::memcpy(bytes + sizeof significand, &sign_exponent, sizeof sign_exponent);
  }
  return value;
}

}  // namespace

std::string FormatGeneral(long double value, int precision, int exponentDigits,
                          char32_t separator) {
  value = Canonical(value);
  if (std::isnan(value)) {
    return "NAN";
  }
  if (std::isinf(value)) {
    return std::signbit(value) ? "-INF" : "INF";
  }
  const long double magnitude = std::fabs(value);
  if (magnitude < LDBL_MIN) {
    return "0";
  }

  const int p = std::clamp(precision, kMinPrecision, kMaxPrecision);
  Digits digits = NearestDigits(magnitude);
  RoundHalfUp(digits, p);

  char digit_text[kFirstDigits];
  const char* digits_end =
      std::to_chars(digit_text, digit_text + kFirstDigits, digits.significand).ptr;
  const std::string_view d(digit_text, static_cast<std::size_t>(digits_end - digit_text));

  const Utf8Char separator_utf8(separator);
  TextBuffer text;
  if (std::signbit(value)) {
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
