// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessavar {

// The most characters of a user's text a message repeats, as the window bounds its number texts.
inline constexpr std::size_t kMaxEchoCharacters = 200;

// A user's text (a field name, an option's value, a file name) as a message may show it: at most
// kMaxEchoCharacters code points, then "…" when there is more; control characters and bytes that
// are no UTF-8 escaped, so that nothing reaches the terminal raw and nothing cuts the message
// short. "ab" -> "ab"; "a\x1b[2J" -> "a\x1b[2J" written out as backslash, 'x', '1', 'b';
// "a\nb" -> "a\nb" as backslash and 'n'; a NUL -> "\x00"; 300 times "я" -> 200 times "я" and "…".
std::string EchoText(std::string_view text, std::size_t limit = kMaxEchoCharacters);

// A whole message for stderr, escaped as EchoText escapes but not cut: the window's own words of
// a refusal, which quote a user's text already bounded, reach the terminal with no raw control
// character. Printable text, an escape already written out included, is left as it is.
std::string ShownMessage(std::string_view message);

// EchoText in single quotes, as messages quote a user's text: "ab" -> "'ab'".
std::string Quoted(std::string_view text);

// The candidate nearest to a misspelt `word` by edit distance, when it is near enough to be
// what was meant (at most a third of the word's length, as git and ninja suggest); else empty.
// "calculat" among {"calculate", "field"} -> "calculate".
std::string NearestName(std::string_view word, const std::string_view* candidates,
                        std::size_t count);

// " (did you mean 'NAME'?)" for the nearest candidate, or nothing.
std::string DidYouMean(std::string_view word, const std::string_view* candidates,
                       std::size_t count);

}  // namespace tessavar
