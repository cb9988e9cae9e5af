// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "text/parse_number.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "text/detail/conversion_internals.h"
#include "text/detail/exact_short_decimal.h"
#include "text/detail/fp_environment_guard.h"
#include "text/detail/utf8_char.h"

namespace tessavar {
namespace {

// The exponent is read digit by digit while it is below this bound; a digit left over after it
// has reached the bound makes the text invalid, so the exponent read is at most 4999.
constexpr int kExponentReadLimit = 500;

// Decimal exponents of the leading significant digit for which the result is known without
// converting: from 10^4933 up the value exceeds the largest extended number (about 1.19E4932),
// and below 10^-4951 it is less than half the smallest denormal (about 3.6E-4951) and rounds to 0.
constexpr std::int64_t kBeyondRangeLead = 4933;
constexpr std::int64_t kRoundsToZeroLead = -4952;

// Sticky-digit truncation keeps the buffer handed to strtold_l bounded, on the stack, however long
// the text: only the first kKeptDigits significant digits are copied, and when nonzero digits
// follow them a single "1" stands for all of those. The boundaries between two rounding results
// are the midpoints of neighbouring extended numbers and the overflow threshold; each is a
// multiple of 2^-16446 below 2^16385 with at most 11515 significant digits (the most is
// (2^65 - 1) * 2^-16446, the midpoint just below twice the smallest normal). Cutting after as many
// digits moves the value by less than one unit in the last kept digit, and no boundary lies
// strictly inside that unit, while the "1" keeps the value strictly above the cut, where an exact
// tie would otherwise land. The truncated text therefore rounds exactly like the full one.
constexpr std::size_t kKeptDigits = 11515;

// Sign, the kept digits, the point, the sticky digit, "e", the exponent's sign and digits, NUL.
constexpr std::size_t kBufferSize = 1 + kKeptDigits + 1 + 1 + 1 + 1 + 20 + 1;

bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// The one locale the conversion runs in. glibc hands out its built-in "C" object for this request
// without allocating; the process locale, which a window toolkit sets from the user's
// environment, is never consulted.
locale_t CLocale() noexcept {
  static const locale_t locale = [] {
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr)) {
      std::abort();
    }
    return c;
  }();
  return locale;
}

// A text of the accepted form, cut into its parts.
struct NumberParts {
  bool negative = false;
  std::string_view integer;   // digits before the separator
  std::string_view fraction;  // digits after the separator
  int exponent = 0;
};

// Whether `text` holds `separator` at position `i`. A separator has at most four bytes: compared
// byte by byte, without the call to memcmp that starts_with makes.
bool HasAt(std::string_view text, std::size_t i, std::string_view separator) noexcept {
  if (text.size() - i < separator.size()) {
    return false;
  }
  for (std::size_t k = 0; k < separator.size(); ++k) {
    if (text[i + k] != separator[k]) {
      return false;
    }
  }
  return true;
}

// Matches [+|-] digits [separator digits] [(E|e) [+|-] digits] with at least one digit or the
// separator before the exponent, and nothing after it. Always inlined, here and below: the parts
// then stay in registers instead of going through memory between the steps, about a tenth of the
// time of a short conversion.
[[gnu::always_inline]] inline std::optional<NumberParts> SplitNumber(
    std::string_view text, std::string_view separator) noexcept {
  NumberParts parts;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto digitsFrom = [&](std::size_t begin) {
    while (i < n && IsDigit(text[i])) {
      ++i;
    }
    return text.substr(begin, i - begin);
  };

  if (i < n && (text[i] == '+' || text[i] == '-')) {
    parts.negative = text[i] == '-';
    ++i;
  }
  parts.integer = digitsFrom(i);
  bool hasSeparator = false;
  if (HasAt(text, i, separator)) {
    hasSeparator = true;
    i += separator.size();
    parts.fraction = digitsFrom(i);
  }
  if (parts.integer.empty() && !hasSeparator) {
    return std::nullopt;
  }
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    int exponent = 0;
    while (i < n && IsDigit(text[i]) && exponent < kExponentReadLimit) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    parts.exponent = negativeExponent ? -exponent : exponent;
  }
  if (i != n) {
    return std::nullopt;
  }
  return parts;
}

// The digits of the integer and fraction parts read as one run.
class DigitRun {
 public:
  // Holds the views by value, each built from its pointer and its size: the parts were just
  // written field by field, and copying a view whole (one 16-byte load) would make the processor
  // wait for those stores to retire.
  explicit DigitRun(const NumberParts& parts) noexcept
      : integer_(parts.integer.data(), parts.integer.size()),
        fraction_(parts.fraction.data(), parts.fraction.size()) {}

  std::size_t size() const noexcept { return integer_.size() + fraction_.size(); }
  char operator[](std::size_t i) const noexcept {
    return i < integer_.size() ? integer_[i] : fraction_[i - integer_.size()];
  }
  // Copies digits [begin, begin + count) to `out` and returns the end of the copy.
  char* Copy(std::size_t begin, std::size_t count, char* out) const noexcept {
    if (begin < integer_.size()) {
      const std::size_t head = std::min(count, integer_.size() - begin);
      out = std::copy_n(integer_.data() + begin, head, out);
      begin += head;
      count -= head;
      if (count == 0) {
        return out;  // `begin` may still lie inside the integer part
      }
    }
    return std::copy_n(fraction_.data() + (begin - integer_.size()), count, out);
  }

 private:
  std::string_view integer_;
  std::string_view fraction_;
};

// The significant digits of a nonzero text: positions of the first and last nonzero digit in the
// digit run and the decimal exponent of the first. `lead` is bounded by the text's length and the
// four-digit exponent, far inside 64 bits.
struct Significant {
  std::size_t first;
  std::size_t last;
  std::int64_t lead;

  std::size_t count() const noexcept { return last - first + 1; }
  // Decimal exponent of the last significant digit.
  std::int64_t tail() const noexcept { return lead - static_cast<std::int64_t>(count() - 1); }
};

// Nothing when every digit is zero.
[[gnu::always_inline]] inline std::optional<Significant> FindSignificant(
    const NumberParts& parts, const DigitRun& digits) noexcept {
  std::size_t first = 0;
  while (first < digits.size() && digits[first] == '0') {
    ++first;
  }
  if (first == digits.size()) {
    return std::nullopt;
  }
  std::size_t last = digits.size() - 1;
  while (digits[last] == '0') {
    --last;
  }
  const std::int64_t lead = static_cast<std::int64_t>(parts.integer.size()) -
                            static_cast<std::int64_t>(first) - 1 + parts.exponent;
  return Significant{first, last, lead};
}

long double ConvertShort(const NumberParts& parts, const DigitRun& digits,
                         const Significant& s) noexcept {
  std::uint64_t m = 0;
  for (std::size_t i = s.first; i <= s.last; ++i) {
    m = m * 10 + static_cast<std::uint64_t>(digits[i] - '0');
  }
  return ExactShortDecimal(parts.negative, m, static_cast<int>(s.tail()));
}

// Through strtold_l: the text rewritten as d.ddd...e<lead> in the C locale's notation.
std::optional<long double> ConvertByLibrary(const NumberParts& parts, const DigitRun& digits,
                                            const Significant& s) noexcept {
  char buffer[kBufferSize];
  char* out = buffer;
  if (parts.negative) {
    *out++ = '-';
  }
  const std::size_t significant = s.count();
  const std::size_t kept = std::min(significant, kKeptDigits);
  *out++ = digits[s.first];
  *out++ = '.';
  out = digits.Copy(s.first + 1, kept - 1, out);
  if (significant > kept) {
    *out++ = '1';  // the last significant digit is nonzero and was cut
  }
  *out++ = 'e';
  out = std::to_chars(out, buffer + kBufferSize - 1, s.lead).ptr;
  *out = '\0';

  long double value;
  {
    const FpEnvironmentGuard guard;
    value = strtold_l(buffer, nullptr, CLocale());
  }
  // strtold_l reports ERANGE for a denormal result too; only an infinite one is a rejection.
  if (std::isinf(value)) {
    return std::nullopt;
  }
  return value;
}

// How the value of a text of the accepted form is found.
enum class Conversion {
  kZero,         // all digits zero, or too small for any denormal
  kBeyondRange,  // rejected
  kShort,        // ExactShortDecimal
  kLibrary,      // strtold_l
};

Conversion Classify(const std::optional<Significant>& s) noexcept {
  if (!s || s->lead <= kRoundsToZeroLead) {
    return Conversion::kZero;
  }
  if (s->lead >= kBeyondRangeLead) {
    return Conversion::kBeyondRange;
  }
  if (s->count() <= static_cast<std::size_t>(kShortDecimalDigits) &&
      s->tail() >= -kShortDecimalMaxExponent && s->tail() <= kShortDecimalMaxExponent) {
    return Conversion::kShort;
  }
  return Conversion::kLibrary;
}

enum class Route { kAny, kLibraryOnly };

// Correctly rounded value of the parts, or nothing when it lies beyond the extended range.
std::optional<long double> Convert(const NumberParts& parts, Route route) noexcept {
  const DigitRun digits(parts);
  const std::optional<Significant> s = FindSignificant(parts, digits);
  switch (Classify(s)) {
    case Conversion::kZero:
      return parts.negative ? -0.0L : 0.0L;
    case Conversion::kBeyondRange:
      return std::nullopt;
    case Conversion::kShort:
      if (route == Route::kAny) {
        return ConvertShort(parts, digits, *s);
      }
      break;
    case Conversion::kLibrary:
      break;
  }
  return ConvertByLibrary(parts, digits, *s);
}

std::optional<long double> TryParse(std::string_view text, char32_t separator,
                                    Route route) noexcept {
  const Utf8Char separator_utf8(separator);
  const auto parts = SplitNumber(TrimControls(text), separator_utf8.view());
  if (!parts) {
    return std::nullopt;
  }
  return Convert(*parts, route);
}

}  // namespace

std::string_view TrimControls(std::string_view text) noexcept {
  auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && isControl(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isControl(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<long double> TryParseNumber(std::string_view text, char32_t separator) noexcept {
  return TryParse(text, separator, Route::kAny);
}

long double ParseNumber(std::string_view text, char32_t separator) {
  if (const auto value = TryParseNumber(text, separator)) {
    return *value;
  }
  throw ConversionError(ConversionMessage(TrimControls(text)));
}

std::string ConversionMessage(std::string_view trimmed) {
  // The echo ends before the byte that starts character kEchoedCharacters + 1, so a character
  // is never cut. In UTF-8 a character is a lead byte (any but 10xxxxxx) and at most three
  // continuation bytes (10xxxxxx); a continuation byte beyond those (not UTF-8) is counted as a
  // character of its own, so the echo stays bounded for any bytes.
  std::size_t end = 0;
  std::size_t characters = 0;
  int room = 0;  // continuation bytes the current character may still take
  for (; end < trimmed.size(); ++end) {
    const bool continuation = (static_cast<unsigned char>(trimmed[end]) & 0xC0) == 0x80;
    if (continuation && room > 0) {
      --room;
      continue;
    }
    if (characters++ == kEchoedCharacters) {
      break;
    }
    room = continuation ? 0 : 3;
  }
  constexpr std::string_view kEllipsis = "\u2026";
  constexpr std::string_view kTail = "' is not a valid floating point value";
  std::string message;
  message.reserve(1 + end + kEllipsis.size() + kTail.size());
  message.append(1, '\'').append(trimmed.substr(0, end));
  if (end < trimmed.size()) {
    message.append(kEllipsis);
  }
  message.append(kTail);
  return message;
}

namespace conversion_internals {

std::optional<long double> TryParseNumberByLibrary(std::string_view text,
                                                   char32_t separator) noexcept {
  return TryParse(text, separator, Route::kLibraryOnly);
}

bool ParsesExactly(std::string_view text, char32_t separator) noexcept {
  const Utf8Char separator_utf8(separator);
  const auto parts = SplitNumber(TrimControls(text), separator_utf8.view());
  if (!parts) {
    return false;
  }
  const DigitRun digits(*parts);
  return Classify(FindSignificant(*parts, digits)) == Conversion::kShort;
}

}  // namespace conversion_internals

}  // namespace tessavar
