// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "text/format_round_trip.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "text/detail/extended_bits.h"
#include "text/detail/powers_of_five.h"

namespace tessavar {

namespace {

// 10^k = (P + f) * 2^q with P the 128 leading bits of 10^k (2^127 <= P < 2^128) and 0 <= f < 1.
struct PowerOfTen {
  Uint128 leading;
  int binaryExponent;
};

// The fast path covers decimal scales 10^k for |k| <= kMaxScale, that is magnitudes from about
// 10^-380 to 10^420, far wider than any field, length or angle; the rest takes the slow path.
constexpr int kMaxScale = 400;

// Big unsigned integers as little-endian 64-bit words, just enough to build the table exactly.
using BigWords = std::vector<std::uint64_t>;

int BitLength(const BigWords& a) {
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != 0)
      return static_cast<int>(64 * i) + 64 - std::countl_zero(a[i]);
  }
  return 0;
}

// The 128 bits of `a` from bit `from` up (bits below 0 read as zeros).
Uint128 BitsFrom(const BigWords& a, int from) {
  Uint128 bits = 0;
  for (int i = 127; i >= 0; --i) {
    const int at = from + i;
    const bool bit = at >= 0 && static_cast<std::size_t>(at / 64) < a.size() &&
                     ((a[static_cast<std::size_t>(at / 64)] >> (at % 64)) & 1) != 0;
    bits = (bits << 1) | (bit ? 1 : 0);
  }
  return bits;
}

PowerOfTen LeadingBits(const BigWords& a, int exponentOffset) {
  const int shift = BitLength(a) - 128;
  return {BitsFrom(a, shift), shift + exponentOffset};
}

// Exact: 10^k is an integer multiplied by ten in turn, and 10^-j is floor(2^N / 10^j), divided by
// ten in turn (floor(floor(a / b) / c) = floor(a / (b c))), with N large enough that 128 leading
// bits are always left. Truncating either to its leading bits gives P exactly.
const std::array<PowerOfTen, 2 * kMaxScale + 1>& PowersOfTen() {
  static const auto table = [] {
    std::array<PowerOfTen, 2 * kMaxScale + 1> powers{};
    BigWords up{1};
    for (int k = 0; k <= kMaxScale; ++k) {
      powers[static_cast<std::size_t>(kMaxScale + k)] = LeadingBits(up, 0);
      std::uint64_t carry = 0;
      for (std::uint64_t& word : up) {
        const Uint128 product = Uint128{word} * 10 + carry;
        word = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
      }
      if (carry != 0)
        up.push_back(carry);
    }
    constexpr int kNumeratorBits = 1600;  // 2^1600 / 10^400 still has 270 bits
    BigWords down(kNumeratorBits / 64 + 1, 0);
    down.back() = 1;
    for (int j = 1; j <= kMaxScale; ++j) {
      std::uint64_t remainder = 0;
      for (std::size_t i = down.size(); i-- > 0;) {
        const Uint128 dividend = (Uint128{remainder} << 64) | down[i];
        down[i] = static_cast<std::uint64_t>(dividend / 10);
        remainder = static_cast<std::uint64_t>(dividend % 10);
      }
      powers[static_cast<std::size_t>(kMaxScale - j)] = LeadingBits(down, -kNumeratorBits);
    }
    return powers;
  }();
  return table;
}

constexpr Uint128 kTen19 = 10'000'000'000'000'000'000u;
constexpr Uint128 kLow = kTen19 * 10;    // 10^20: the smallest 21-digit integer
constexpr Uint128 kHigh = kTen19 * 100;  // 10^21

// An estimate of floor(log10(m * 2^(e - 63))) for 2^63 <= m < 2^64: log2 of the value is
// e + log2(1 + f) with f the fraction of m / 2^63 (its first 10 bits taken here), and
// log2(1 + f) >= f, so the estimate is the decimal exponent or, for about one value in 30, one
// less; a slightly low log10(2) (1292913986 / 2^32) keeps it from exceeding it by rounding.
constexpr int EstimateDecimalExponent(std::uint64_t m, int e) noexcept {
  const std::int64_t log2Times1024 =
      std::int64_t{e} * 1024 + static_cast<std::int64_t>(m >> 53) - 1024;
  return static_cast<int>((log2Times1024 * 1292913986) >> 42);
}

struct Decimal21 {
  Uint128 digits;  // 10^20 <= digits < 10^21
  int exponent;    // of the first digit
};

// The 21 digits of a positive normal magnitude m * 2^b (2^63 <= m < 2^64), when they can be
// decided from a 128-bit power of ten. With L the decimal exponent of the leading digit and
// k = 20 - L, t = m * 2^b * 10^k lies in [10^20, 10^21), and the digits are t rounded to an
// integer. The product W = m * P (192 bits) gives t - d <= W * 2^-S <= t with 0 <= d < m * 2^-S,
// S = -(b + q) about 120, so the fraction of t is known to within 2^64 units of 2^-S: whenever it
// is not that close to one half, the rounding is decided, and an exact tie (which needs a
// fraction of exactly one half) never passes. L is first estimated from the bits; when t then
// reaches 10^21 (or stays below 10^20) the next (or previous) exponent is tried.
bool FastDigits(std::uint64_t m, int e, Decimal21& result) noexcept {
  int lead = EstimateDecimalExponent(m, e);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int k = kRoundTripDigits - 1 - lead;
    if (k < -kMaxScale || k > kMaxScale)
      return false;
    const PowerOfTen& p = PowersOfTen()[static_cast<std::size_t>(kMaxScale + k)];
    const Uint128 low = Uint128{m} * static_cast<std::uint64_t>(p.leading);
    const Uint128 high = Uint128{m} * static_cast<std::uint64_t>(p.leading >> 64);
    const Uint128 middle = (low >> 64) + static_cast<std::uint64_t>(high);
    const Uint128 top = ((high >> 64) << 64) + middle;  // W >> 64
    const std::uint64_t bottom = static_cast<std::uint64_t>(low);
    const int shift = -((e - 63) + p.binaryExponent);  // S
    if (shift <= 64 || shift >= 128)
      return false;
    const int topShift = shift - 64;
    const Uint128 whole = top >> topShift;
    if (whole >= kHigh || whole < kLow) {
      lead += whole >= kHigh ? 1 : -1;
      continue;
    }
    const Uint128 fraction = ((top & ((Uint128{1} << topShift) - 1)) << 64) | bottom;
    const Uint128 half = Uint128{1} << (shift - 1);
    Uint128 digits = whole;
    if (fraction > half) {
      ++digits;
    } else if (fraction >= half - (Uint128{1} << 64)) {
      return false;  // too close to a tie to decide here
    }
    if (digits == kHigh) {
      result = {kLow, lead + 1};
    } else {
      result = {digits, lead};
    }
    return true;
  }
  return false;
}

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The 8 digits of v < 10^8 into out[0..8), as two independent halves of pairs.
inline void WriteEightDigits(std::uint32_t v, char* out) noexcept {
  const std::uint32_t high = v / 10000;
  const std::uint32_t low = v % 10000;
  std::memcpy(out, &kDigitPairs[2 * (high / 100)], 2);
  std::memcpy(out + 2, &kDigitPairs[2 * (high % 100)], 2);
  std::memcpy(out + 4, &kDigitPairs[2 * (low / 100)], 2);
  std::memcpy(out + 6, &kDigitPairs[2 * (low % 100)], 2);
}

// The 21 digits of n (10^20 <= n < 10^21) into out[0..21).
void WriteDigits(Uint128 n, char* out) noexcept {
  // 10^16 = 2^16 * 5^16 and floor(floor(n / a) / b) = floor(n / (a b)): n / 10^16, from 10^4 to
  // 10^5 - 1, by a shift and a 64-bit division by a constant, without a 128-bit division.
  constexpr std::uint64_t kTen16 = 10'000'000'000'000'000;
  constexpr std::uint64_t kFive16 = 152'587'890'625;
  const auto head = static_cast<std::uint32_t>(static_cast<std::uint64_t>(n >> 16) / kFive16);
  const std::uint64_t tail = static_cast<std::uint64_t>(n - Uint128{head} * kTen16);
  out[0] = static_cast<char>('0' + head / 10000);
  std::memcpy(out + 1, &kDigitPairs[2 * (head / 100 % 100)], 2);
  std::memcpy(out + 3, &kDigitPairs[2 * (head % 100)], 2);
  WriteEightDigits(static_cast<std::uint32_t>(tail / 100'000'000), out + 5);
  WriteEightDigits(static_cast<std::uint32_t>(tail % 100'000'000), out + 13);
}

// The "%.21Lg" layout of 21 digits d0 d1 ... d20 with value d0.d1...d20 * 10^exponent. The
// digits are copied in fixed-size blocks where the text has room (kRoundTripTextMax bytes from
// the sign), which the compiler turns into a few moves instead of a call.
char* Layout(const char* digits, int exponent, char* out) noexcept {
  int count = kRoundTripDigits;
  while (count > 1 && digits[count - 1] == '0')
    --count;
  if (exponent < -4 || exponent >= kRoundTripDigits) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      std::memcpy(out, digits + 1, kRoundTripDigits - 1);
      out += count - 1;
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 100) {
      std::memcpy(out, &kDigitPairs[2 * magnitude], 2);
      return out + 2;
    }
    char text[8];
    int length = 0;
    for (int rest = magnitude; rest != 0; rest /= 10)
      text[length++] = static_cast<char>('0' + rest % 10);
    while (length > 0)
      *out++ = text[--length];
    return out;
  }
  if (exponent >= 0) {
    const int whole = exponent + 1;
    std::memcpy(out, digits, static_cast<std::size_t>(whole));
    out += whole;
    if (count > whole) {
      *out++ = '.';
      std::memcpy(out, digits + whole, static_cast<std::size_t>(count - whole));
      out += count - whole;
    }
    return out;
  }
  *out++ = '0';
  *out++ = '.';
  for (int i = -1; i > exponent; --i)
    *out++ = '0';
  std::memcpy(out, digits, kRoundTripDigits);
  return out + count;
}

}  // namespace

char* FormatRoundTrip(long double value, char* out) noexcept {
  const ExtendedBits bits = BitsOf(value);
  const int biased = bits.sign_exponent & kExtendedExponentMask;
  if ((bits.sign_exponent & kExtendedExponentMask) == 0 && bits.significand == 0) {
    if ((bits.sign_exponent & kExtendedSignBit) != 0)
      *out++ = '-';
    *out = '0';
    return out + 1;
  }
  Decimal21 decimal;
  // Zero, subnormals, infinities, NaNs and the far magnitudes go the slow exact way; so does a
  // normal exponent without the stored leading bit, which x87 never produces.
  if (biased != 0 && biased != kExtendedExponentMask && (bits.significand >> 63) != 0 &&
      FastDigits(bits.significand, biased - kExtendedBias, decimal)) {
    if ((bits.sign_exponent & kExtendedSignBit) != 0)
      *out++ = '-';
    char digits[kRoundTripDigits];
    WriteDigits(decimal.digits, digits);
    return Layout(digits, decimal.exponent, out);
  }
  // std::to_chars is exact and never reads the locale.
  return std::to_chars(out, out + kRoundTripTextMax, value, std::chars_format::general,
                       kRoundTripDigits)
      .ptr;
}

void AppendRoundTrip(std::string& out, long double value) {
  char text[kRoundTripTextMax];
  out.append(text, FormatRoundTrip(value, text));
}

}  // namespace tessavar
