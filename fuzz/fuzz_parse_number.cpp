// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Fuzzes ParseNumber. Input: the low two bits of the first byte pick the decimal separator
// ("0" or 0x00 ".", "1" ",", "2" U+066B, "3" U+2396), its next five bits the floating-point flags
// raised before the conversion; the remaining bytes are the text.
//
// Beyond the sanitizers it checks that every accepted text has the accepted form (restated here
// independently as a regular expression), that a text of that form is rejected only beyond the
// range, that the value equals a plain conversion of the whole untruncated text, that the exact
// integer path and the library path give the same bits, that the flags are left as they were,
// and that the message of a rejection echoes the trimmed text (its first 200 characters when
// it is longer).

#include <locale.h>

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>

#include "conversion_message.h"
#include "text/detail/conversion_internals.h"
#include "text/parse_number.h"

namespace {

struct Separator {
  char32_t code;
  const char* utf8;
};

constexpr Separator kSeparators[] = {
    {'.', "."}, {',', ","}, {U'\u066B', "\u066B"}, {U'\u2396', "\u2396"}};

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

std::string Escaped(std::string_view separator) {
  std::string escaped = "(?:";
  for (char c : separator) {
    if (std::strchr(".^$|()[]{}*+?\\", c) != nullptr && c != '\0') {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped + ")";
}

// Groups: 1 sign, 2 integer digits, 3 fraction digits (when the separator is present),
// 4 exponent sign, 5 exponent digits. The exponent is read while below 500, so after its leading
// zeros it has at most three digits, or four starting with 1 to 4.
std::regex Grammar(std::string_view separator) {
  const std::string s = Escaped(separator);
  return std::regex("(?=[+-]?(?:[0-9]|" + s + "))([+-]?)([0-9]*)(?:" + s +
                    "([0-9]*))?(?:[Ee]([+-]?)(0*(?:[1-9][0-9]{0,2}|[1-4][0-9]{3})?))?");
}

const std::regex& GrammarFor(int choice) {
  static const std::regex grammars[] = {Grammar(kSeparators[0].utf8), Grammar(kSeparators[1].utf8),
                                        Grammar(kSeparators[2].utf8), Grammar(kSeparators[3].utf8)};
  return grammars[choice];
}

std::string_view Trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') {
    ++begin;
  }
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') {
    --end;
  }
  return text.substr(begin, end - begin);
}

// Decimal exponent of the first nonzero digit, or nothing for a zero value.
bool Lead(const std::smatch& m, long& lead) {
  const std::string digits = m[2].str() + m[3].str();
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    return false;
  }
  long exponent = m[5].length() == 0 ? 0 : std::stol(m[5].str());
  if (m[4].str() == "-") {
    exponent = -exponent;
  }
  lead = static_cast<long>(m[2].length()) - static_cast<long>(first) - 1 + exponent;
  return true;
}

// The whole text converted at once in the C locale, with no truncation.
long double Reference(const std::smatch& m) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string text = m[1].str() + "0" + m[2].str() + "." + m[3].str() + "e" + m[4].str() +
                           (m[5].length() == 0 ? "0" : m[5].str());
  return strtold_l(text.c_str(), nullptr, c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const int choice = data[0] & 3;
  const char32_t separator = kSeparators[choice].code;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view trimmed = Trimmed(text);
  if (tessavar::TrimControls(text) != trimmed) {
    Fail("trimmed differently", text);
  }

  constexpr int kFlags[] = {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW, FE_UNDERFLOW, FE_INEXACT};
  std::feclearexcept(FE_ALL_EXCEPT);
  for (int i = 0; i < 5; ++i) {
    if ((data[0] >> (2 + i)) & 1) {
      std::feraiseexcept(kFlags[i]);
    }
  }
  const int flags = std::fetestexcept(FE_ALL_EXCEPT);
  const std::optional<long double> result = tessavar::TryParseNumber(text, separator);
  if (std::fetestexcept(FE_ALL_EXCEPT) != flags) {
    Fail("flags changed", trimmed);
  }
  const std::optional<long double> by_library =
      tessavar::conversion_internals::TryParseNumberByLibrary(text, separator);
  if (result.has_value() != by_library.has_value() ||
      (result && std::memcmp(&*result, &*by_library, 10) != 0)) {
    Fail("exact path disagrees with the library path", trimmed);
  }
  try {
    const long double value = tessavar::ParseNumber(text, separator);
    if (!result || std::memcmp(&value, &*result, 10) != 0) {
      Fail("ParseNumber disagrees with TryParseNumber", trimmed);
    }
  } catch (const tessavar::ConversionError& error) {
    if (result) {
      Fail("ParseNumber rejected an accepted text", trimmed);
    }
    if (!tessavar::fuzz::IsConversionMessage(trimmed, error.message())) {
      Fail("wrong message", error.message());
    }
    // A NUL inside the text ends the message as what() hands it out.
    if (std::strcmp(error.what(), error.message().c_str()) != 0) {
      Fail("what() is not the message", error.what());
    }
  }

  const std::string subject(trimmed);
  std::smatch m;
  const bool grammatical = std::regex_match(subject, m, GrammarFor(choice));
  if (result && !grammatical) {
    Fail("accepted a text outside the accepted form", trimmed);
  }
  if (!grammatical) {
    return 0;
  }
  long lead = 0;
  const bool nonzero = Lead(m, lead);
  const long double reference = Reference(m);
  if (!result) {
    // The largest value is about 1.19E4932: only texts from 10^4932 up may be out of range.
    if (!nonzero || lead < 4932 || !std::isinf(reference)) {
      Fail("rejected a text of the accepted form within the range", trimmed);
    }
    return 0;
  }
  if (std::isinf(reference) || std::memcmp(&reference, &*result, 10) != 0) {
    Fail("value differs from the whole text's conversion", trimmed);
  }
  if (std::signbit(*result) != (m[1].str() == "-")) {
    Fail("wrong sign", trimmed);
  }
  return 0;
}
