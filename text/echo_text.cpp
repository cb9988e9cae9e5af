// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "text/echo_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tessavar {

namespace {

// The length of the well-formed UTF-8 sequence at text[i] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
std::size_t SequenceLength(std::string_view text, std::size_t i, char32_t& code) {
  // Bytes are taken as unsigned char because plain char may be signed, and a byte such as 0xC3
  // would then be negative and pass the ASCII test below.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  // The smallest code that needs this length. The bytes C0 AF decode to 0x2F, below the 0x80 of a
  // two-byte form, so the last check rejects them as overlong.
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text fails here, before the loop could read past the
  // view.
  if (i + length > text.size())
    return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80)
      return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return 0;
  return length;
}

std::string Escaped(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The edit distance with a swap of two neighbours counted as one edit, as typing slips go
// ("feild" is one edit from "field"): insertions, deletions, substitutions and transpositions.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // Three rows of the distance table are enough: `before` is row i - 2, needed only for swaps,
  // `previous` is row i - 1 and `row` is being filled.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min(
          {previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // For "feild" and "field" at i = j = 3 the swapped pair costs before[1] + 1 = 1, where two
      // substitutions would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    // Rotates the buffers without copying; the oldest one becomes `row` and is overwritten from
    // index 0 before it is read.
    before.swap(previous);
    previous.swap(row);
  }
  return previous[b.size()];
}

}  // namespace

std::string EchoText(std::string_view text, std::size_t limit) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Tested only while text remains, so a text of exactly `limit` characters gets no "…".
    if (characters == limit)
      return out + "…";
    char32_t code = 0;
    const std::size_t length = SequenceLength(text, i, code);
    // Only one byte is consumed, so decoding resumes at the next one: E2 followed by "A" gives
    // "\xe2A".
    if (length == 0) {
      out += Escaped("\\x%02x", static_cast<unsigned char>(text[i]));
      i += 1;
    } else if (code == '\n') {
      out += "\\n", i += 1;
    } else if (code == '\t') {
      out += "\\t", i += 1;
    } else if (code == '\r') {
      out += "\\r", i += 1;
    } else if (code < 0x20 || code == 0x7F) {
      out += Escaped("\\x%02x", static_cast<unsigned>(code)), i += 1;
    } else if (code >= 0x80 && code < 0xA0) {
      out += Escaped("\\u%04x", static_cast<unsigned>(code)), i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
    // An escape counts as one character whatever its width, so the output can hold more than
    // `limit` characters.
    ++characters;
  }
  return out;
}

std::string ShownMessage(std::string_view message) {
  return EchoText(message, std::string_view::npos);
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += EchoText(text);
  quoted += '\'';
  return quoted;
}

std::string NearestName(std::string_view word, const std::string_view* candidates,
                        std::size_t count) {
  // A word far longer than any name is no misspelling, and the distance would cost its square.
  constexpr std::size_t kLongestWord = 64;
  if (word.empty() || word.size() > kLongestWord)
    return {};
  std::string_view best;
  // One above the largest accepted distance: 8 letters give 3, so at most 2 edits pass, and a word
  // under 3 letters matches only itself.
  std::size_t bestDistance = word.size() / 3 + 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t d = EditDistance(word, candidates[i]);
    // Strictly less, so the earliest of equally near candidates wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = candidates[i];
    }
  }
  return std::string(best);
}

std::string DidYouMean(std::string_view word, const std::string_view* candidates,
                       std::size_t count) {
  const std::string nearest = NearestName(word, candidates, count);
  return nearest.empty() ? std::string() : " (did you mean '" + nearest + "'?)";
}

}  // namespace tessavar
