// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The texts the program shows about a user's input and about a long job: the echo of a text,
// the suggestion for a misspelt name, the rate and the time left of the progress bar. The
// expected texts are written out by hand from the rules in the headers.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cli/output/progress_bar.h"
#include "text/echo_text.h"

namespace {

using tessavar::EchoText;
using tessavar::NearestName;
using tessavar::cli::RateAndTimeLeft;

struct EchoCase {
  const char* name;
  std::string text;
  std::string shown;
};

TEST(EchoText, EscapesAndBounds) {
  std::string cyrillic200, cyrillic201;
  for (int i = 0; i < 200; ++i)
    cyrillic200 += "я";
  cyrillic201 = cyrillic200 + "я";
  const EchoCase cases[] = {
      {"plain", "ea1LOW", "ea1LOW"},
      {"escape_sequence", "a\x1b[2J", "a\\x1b[2J"},
      {"newline_tab_return", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"nul", std::string("a\0b", 3), "a\\x00b"},
      {"delete", "a\x7f", "a\\x7f"},
      {"c1_control_u0085", "a\xc2\x85", "a\\u0085"},
      {"lone_continuation_byte", "a\x80z", "a\\x80z"},
      {"overlong_slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"surrogate_u_d800", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"above_u_10ffff", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"truncated_sequence", "\xd0", "\\xd0"},
      {"four_byte_kept", "\xf0\x9f\x99\x82", "\xf0\x9f\x99\x82"},
      {"exactly_200_kept", cyrillic200, cyrillic200},
      {"201_cut_with_ellipsis", cyrillic201, cyrillic200 + "…"},
      {"escapes_count_as_one", std::string(199, 'x') + "\x1b\x1b",
       std::string(199, 'x') + "\\x1b…"},
  };
  for (const EchoCase& c : cases)
    EXPECT_EQ(EchoText(c.text), c.shown) << c.name;
}

TEST(NearestName, SuggestsOnlyNearNames) {
  constexpr std::string_view names[] = {"calculate", "field",      "uniformity",
                                        "map",       "inductance", "optimise"};
  const auto nearest = [&](std::string_view word) { return NearestName(word, names, 6); };
  EXPECT_EQ(nearest("calculat"), "calculate");     // one deletion
  EXPECT_EQ(nearest("feild"), "field");            // one swap of neighbours
  EXPECT_EQ(nearest("optimize"), "optimise");      // one substitution
  EXPECT_EQ(nearest("mpa"), "map");                // one swap
  EXPECT_EQ(nearest("mxz"), "");                   // two edits of three letters: too far
  EXPECT_EQ(nearest("unifromity"), "uniformity");  // one swap in ten letters
  EXPECT_EQ(nearest("fi"), "");                    // a third of two letters allows no edit at all
  EXPECT_EQ(nearest("plot"), "");
  EXPECT_EQ(nearest(""), "");
  EXPECT_EQ(nearest(std::string(100, 'a')), "");
}

TEST(RateAndTimeLeft, RateWithPrefixAndTimeAtThatRate) {
  // 1.5E6 of 4.5E6 done in 1 s: 1.5 M/s, and the other 3E6 take 2 s.
  EXPECT_EQ(RateAndTimeLeft(1500000, 4500000, 1.0), "  1.5 M/s, 0:00:02 left     ");
  // 250 of 1000 in 0.5 s: 500 /s, 750 left take 1.5 s, shown rounded to 2 s.
  EXPECT_EQ(RateAndTimeLeft(250, 1000, 0.5), "500.0 /s, 0:00:02 left      ");
  // 1000 of 10^8 in 1 s: 1.0 k/s, 99999 s left = 27 h 46 min 39 s.
  EXPECT_EQ(RateAndTimeLeft(1000, 100000000, 1.0), "  1.0 k/s, 27:46:39 left    ");
  // Nothing done yet: blanks of the same width, so the bar does not jump.
  EXPECT_EQ(RateAndTimeLeft(0, 100, 1.0), std::string(28, ' '));
}

}  // namespace
