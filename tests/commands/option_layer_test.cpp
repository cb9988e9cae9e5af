// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The options' one reader, as tables of texts: each either gives the value written beside it
// (a literal the compiler rounds to 80 bits, not the reader under test) or is refused with the
// whole message written beside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "commands/options/model_options.h"
#include "commands/options/optimise_options.h"
#include "commands/options/option_error.h"
#include "commands/options/option_numbers.h"
#include "commands/options/placement_options.h"
#include "commands/options/plane_option.h"
#include "commands/options/study_options.h"
#include "commands/options/tolerance_options.h"

namespace tessavar::options {
namespace {

// One row: the text, and the value it gives or the message of its refusal.
struct Row {
  std::string text;
  // Empty marks a row of refusal. CheckTable chooses its branch by this alone, so refused goes
  // unread when a value is set.
  std::optional<long double> value;
  // Compared whole with the exception's text, so a change of wording or quoting, or of which check
  // comes first, shows up as a failed row.
  std::string refused;
};
// Whole numbers such as 7 convert to long double exactly, so the tables of counts can use the same
// rows as those of fractions.
Row Takes(std::string text, long double value) {
  return {std::move(text), value, ""};
}
Row Refuses(std::string text, std::string message) {
  return {std::move(text), std::nullopt, std::move(message)};
}

// Runs parse over the rows in turn and carries on after a mismatch, so one run shows every row
// that differs. An exception is expected from a refused row alone, and only as an OptionError: one
// thrown for a Takes row, or of another type, leaves this function and ends the test at that row.
void CheckTable(const std::vector<Row>& rows,
                const std::function<long double(const std::string&)>& parse) {
  for (const Row& row : rows) {
    // The rows share the same few checks below, so the trace is what tells which text was at
    // fault.
    SCOPED_TRACE("text '" + row.text + "'");
    if (row.value) {
      // Exact equality without a tolerance: a reader that went through a 64-bit double would give
      // a 0.3 that differs from 0.3L.
      EXPECT_EQ(parse(row.text), *row.value);
      continue;
    }
    try {
      const long double v = parse(row.text);
      // Reached when parse returned instead of throwing. The narrowing to double serves the
      // printed message alone.
      ADD_FAILURE() << "taken as " << static_cast<double>(v);
    } catch (const OptionError& e) {
      // what() gives a C string, but refused is a std::string, so this compares characters and not
      // addresses.
      EXPECT_EQ(e.what(), row.refused);
    }
  }
}

// 1e400 overflows a double but fits the 80-bit format, whose largest value is about 1.19E4932.
// 1E5000 exceeds that too, and is refused as no number rather than read as infinity. A leading
// space, a decimal comma, hexadecimal and the words inf and nan are refused as well. The newline
// of the text "1\n" comes back escaped in the message, as a backslash and an n.
TEST(OptionLayer, NumbersAreReadIn80BitsAndNothingElse) {
  CheckTable(
      {Takes("0.3", 0.3L), Takes("-1E-3", -1E-3L), Takes("+.5", 0.5L), Takes("1e400", 1e400L),
       Takes("0.333333333333333333333", 0.333333333333333333333L),
       Refuses("", "--at: '' is not a number"), Refuses(" 1", "--at: ' 1' is not a number"),
       Refuses("1\n", "--at: '1\\n' is not a number"),
       Refuses("inf", "--at: 'inf' is not a number"), Refuses("nan", "--at: 'nan' is not a number"),
       Refuses("0x10", "--at: '0x10' is not a number"),
       Refuses("1,5", "--at: '1,5' is not a number"),
       Refuses("1E5000", "--at: '1E5000' is not a number")},
      [](const std::string& t) { return ParseOptionNumber(t, "--at"); });
}

// The messages show the order of the checks: 0 and -1E-3 also lie below 1E-17, yet they are
// refused as no fraction between 0 and 1, so that check comes before the one for fineness. Both
// ends of the fraction are excluded, while the floor is included: 1e-17 is taken and 9.99e-18 is
// not.
TEST(OptionLayer, ATolerance) {
  const std::string finer =
      " is finer than 1E-17, below which the 80-bit field cannot tell a deviation from rounding";
  CheckTable({Takes("1E-3", 1E-3L), Takes("1e-17", 1E-17L), Takes("0.999", 0.999L),
              Refuses("1", "tolerance '1' is not a fraction between 0 and 1"),
              Refuses("2", "tolerance '2' is not a fraction between 0 and 1"),
              Refuses("0", "tolerance '0' is not a fraction between 0 and 1"),
              Refuses("-1E-3", "tolerance '-1E-3' is not a fraction between 0 and 1"),
              Refuses("9.99e-18", "tolerance '9.99e-18'" + finer),
              Refuses("1e-30", "tolerance '1e-30'" + finer),
              Refuses("x", "tolerance: 'x' is not a number")},
             [](const std::string& t) { return ParseTolerance(t, "tolerance"); });
}

// A minus followed by digits counts as a number below the range, so '-0' and a negative far beyond
// 64 bits get the message of the lower bound, while '-' alone and '+5' are refused for their form.
// Size is judged without wrapping round: 99999999999999999999 does not fit 64 bits and is still
// reported as more than 100000000.
TEST(OptionLayer, ACountIsDecimalDigitsWithinItsBounds) {
  const std::string digits = " is not a whole number in decimal digits";
  // Leading zeros do not make a number octal: 007 is 7. An 80-bit long double holds whole numbers
  // up to 2^64 exactly, so the counts pass through CheckTable unrounded.
  CheckTable(
      {Takes("100", 100), Takes("007", 7), Takes("100000000", 100000000), Takes("1", 1),
       Refuses("0", "--samples '0' is not a whole number of 1 or more"),
       Refuses("-0", "--samples '-0' is not a whole number of 1 or more"),
       Refuses("-99999999999999999999999",
               "--samples '-99999999999999999999999' is not a whole number of 1 or more"),
       Refuses("100000001", "--samples '100000001' is more than 100000000 points"),
       Refuses("99999999999999999999",
               "--samples '99999999999999999999' is more than 100000000 points"),
       Refuses("1e3", "--samples '1e3'" + digits), Refuses("+5", "--samples '+5'" + digits),
       Refuses(" 5", "--samples ' 5'" + digits), Refuses("5 ", "--samples '5 '" + digits),
       Refuses("", "--samples ''" + digits), Refuses("-", "--samples '-'" + digits),
       Refuses("2.5", "--samples '2.5'" + digits), Refuses("0x10", "--samples '0x10'" + digits)},
      [](const std::string& t) { return ParseCount(t, "--samples"); });
  // A study's samples are no points: its limit says what it counts.
  CheckTable({Takes("100000000", 100000000),
              Refuses("100000001", "--samples '100000001' is more than 100000000 samples"),
              Refuses("0", "--samples '0' is not a whole number of 1 or more")},
             [](const std::string& t) { return ParseSampleCount(t, "--samples"); });
  // The limit itself is taken and the next number refused. The message gives the limit without a
  // unit, unlike the points and samples above.
  CheckTable(
      {Takes("100000", 100000), Refuses("100001", "evaluations '100001' is more than 100000"),
       Refuses("0", "evaluations '0' is not a whole number of 1 or more")},
      [](const std::string& t) { return ParseEvaluations(t, "evaluations"); });
}

// 18446744073709551616 is 2^64, the first number that no longer fits: arithmetic that wrapped
// round would read it as 0 and accept it. Zero is a valid seed, unlike a count of zero, so the
// message for '-1' says 0 or more.
TEST(OptionLayer, ASeedIsACountFromZeroTo2To64Less1) {
  const std::string digits = " is not a whole number in decimal digits";
  // Seeds are 64-bit integers, compared whole rather than as long doubles.
  struct SeedRow {
    std::string text;
    std::optional<std::uint64_t> value;
    std::string refused;
  };
  const std::vector<SeedRow> rows = {
      {"0", 0, ""},
      {"1", 1, ""},
      {"18446744073709551615", 18446744073709551615ULL, ""},
      {"18446744073709551616", std::nullopt,
       "seed '18446744073709551616' is more than 18446744073709551615"},
      {"99999999999999999999999", std::nullopt,
       "seed '99999999999999999999999' is more than 18446744073709551615"},
      {"-1", std::nullopt, "seed '-1' is not a whole number of 0 or more"},
      {"0x10", std::nullopt, "seed '0x10'" + digits},
      {" 5", std::nullopt, "seed ' 5'" + digits},
      {"", std::nullopt, "seed ''" + digits},
      {"1e3", std::nullopt, "seed '1e3'" + digits},
  };
  // The steps of CheckTable over again, since the function it takes returns a long double.
  for (const SeedRow& row : rows) {
    SCOPED_TRACE("seed '" + row.text + "'");
    if (row.value) {
      EXPECT_EQ(ParseSeed(row.text, "seed"), *row.value);
      continue;
    }
    try {
      // The result is dropped: the call is made for its exception.
      ParseSeed(row.text, "seed");
      ADD_FAILURE() << "taken";
    } catch (const OptionError& e) {
      EXPECT_EQ(e.what(), row.refused);
    }
  }
}

// A placement's six numbers, each as a row of its own: the texts "a,b,c[,d,e,f]", the number
// `pick` of the result.
long double PlacementPart(const std::string& text, int pick) {
  // The same label is passed twice, so the messages in the tables that use this open alike,
  // whether a number is unreadable or a shift is out of bounds.
  const analysis::Placement p = ParseCoilPlacement(
      SplitOptionValue(text, ','), "the placement of HIGH", "the placement of HIGH");
  // Kept in the order of the text, so pick 2 is dz and pick 4 is ry. A text of three numbers still
  // yields six parts. pick must lie in 0 to 5.
  const long double parts[6] = {p.dx, p.dy, p.dz, p.rx, p.ry, p.rz};
  return parts[pick];
}

// The bound of 1E6 m is itself allowed, on either side of zero, and applies to the shifts alone.
// 1e400 is a number to the reader, so it fails as a shift beyond the bound and not as unreadable
// text. The rows with 2 and 7 numbers are refused by their count, before any value matters.
TEST(OptionLayer, APlacedCoilStaysWithin1E6MAndTurnsByAnyAngle) {
  const std::string given = "the placement of HIGH";
  CheckTable(
      {Takes("0,0,1000000", 1E6L), Takes("0,0,-1E6", -1E6L), Takes("0,0,0.001", 1E-3L),
       Refuses("0,0,1000000.0000001",
               given + ": the shift dz '1000000.0000001' lies beyond ±1E6 m"),
       Refuses("0,0,1e400", given + ": the shift dz '1e400' lies beyond ±1E6 m"),
       Refuses("0,0,-2e6,0,0,0", given + ": the shift dz '-2e6' lies beyond ±1E6 m"),
       Refuses("0,0", given + " needs 3 shifts or 3 shifts and 3 angles, not 2 numbers"),
       Refuses("0,0,0,0,0,0,0", given + " needs 3 shifts or 3 shifts and 3 angles, not 7 numbers"),
       Refuses("0,0,x", given + ": 'x' is not a number")},
      [](const std::string& t) { return PlacementPart(t, 2); });
  // The other two shifts are read through their own picks, so that a mix-up of axes in the result
  // or in the message would show.
  CheckTable({Takes("1e6,0,0", 1E6L),
              Refuses("-1e7,0,0", given + ": the shift dx '-1e7' lies beyond ±1E6 m")},
             [](const std::string& t) { return PlacementPart(t, 0); });
  CheckTable({Takes("0,-0.5,0", -0.5L),
              Refuses("0,2e6,0", given + ": the shift dy '2e6' lies beyond ±1E6 m")},
             [](const std::string& t) { return PlacementPart(t, 1); });
  // The angles are reduced exactly to a turn, so any the reader takes turns the coil well.
  CheckTable({Takes("0,0,0,0,1e400,0", 1e400L), Takes("0,0,0,0,-725,0", -725)},
             [](const std::string& t) { return PlacementPart(t, 4); });
}

TEST(OptionLayer, ThePlacementsOfTheCommandLine) {
  // With no arguments each coil keeps the default placement.
  for (CoilIndex k : kCoils)
    EXPECT_EQ(ParsePlacements({})[k].place, analysis::Placement{});
  // Arguments go to the coils by name. CENTER, which neither argument names, keeps the default.
  const analysis::CoilsAsBuilt two = ParsePlacements({"LOW=0,0,0.002", "HIGH=0,0,0,0,0,90"});
  EXPECT_EQ(two[LOW].place.dz, 0.002L);
  EXPECT_EQ(two[HIGH].place.rz, 90);
  EXPECT_EQ(two[CENTER].place, analysis::Placement{});
  // The messages open in two ways: an unreadable number is reported under --place alone and quotes
  // just the faulty piece, while a wrong form, an unknown coil or a shift out of bounds quotes the
  // whole argument. A second placement of a coil is an error; it neither replaces the first nor
  // adds to it.
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{"HIGH"}, "--place 'HIGH' is not of the form COIL=DX,DY,DZ[,RX,RY,RZ]"},
      {{"MID=0,0,0"},
       "--place 'MID=0,0,0': no coil is called 'MID' (the coils are LOW, CENTER, "
       "HIGH)"},
      {{"LOW=0,0,0", "LOW=0,0,1"}, "--place: the coil LOW is placed twice"},
      {{"LOW=0,0,1e400"}, "--place 'LOW=0,0,1e400': the shift dz '1e400' lies beyond ±1E6 m"},
      {{"LOW=0,a,0"}, "--place: 'a' is not a number"},
  };
  for (const auto& [places, message] : refused) {
    SCOPED_TRACE(message);
    try {
      ParsePlacements(places);
      ADD_FAILURE() << "taken";
    } catch (const OptionError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

// A system of `count` coils named by `names` in turn, then "C<k>".
analysis::System SystemNamed(const std::vector<std::string>& names, std::size_t count) {
  analysis::System system;
  // Every coil below refers to this circuit by its name, so the two strings must agree.
  system.circuits.push_back({"I", 1});
  for (std::size_t k = 0; k < count; ++k) {
    analysis::SystemCoil coil;
    // Past the end of names the index itself is used, so SystemNamed({}, 14) gives C0 to C13.
    coil.name = k < names.size() ? names[k] : "C" + std::to_string(k);
    coil.circuit = "I";
    coil.a = coil.b = 1;
    coil.turns = 1;
    system.coils.push_back(coil);
  }
  return system;
}

TEST(OptionLayer, ThePlacementsOfASystemByItsCoilsNames) {
  const analysis::System cage = SystemNamed({"inner_z", "outer_z", "inner_x"}, 3);
  // No arguments give an empty list, not three default entries; once coils are placed, the list
  // has an entry for each coil of the system, as the size checked below shows.
  EXPECT_TRUE(ParseSystemPlacements({}, cage).empty());
  // Given in the reverse of the system's order: the result follows the system, so outer_z lands at
  // 1 and inner_x at 2.
  const analysis::SystemAsBuilt two =
      ParseSystemPlacements({"inner_x=0,0.002,0", "outer_z=0,0,0,0,-30,0"}, cage);
  // ASSERT rather than EXPECT, since the next lines index into the result.
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(two[0], analysis::CoilAsBuilt{});
  EXPECT_EQ(two[1].place, (analysis::Placement{0, 0, 0, 0, -30, 0}));
  EXPECT_EQ(two[2].place, (analysis::Placement{0, 0.002L, 0, 0, 0, 0}));
  // Fourteen coils are more than the twelve names that the refusal of an unknown coil lists, so
  // its message ends in "and 2 more".
  const analysis::System many = SystemNamed({}, 14);
  // An unknown name close to a real one, such as iner_z with one letter missing, gets a
  // suggestion; LOW, which resembles none, gets the list of names. The repeated outer_z has
  // inner_x between its two placements, so a comparison of neighbours alone would miss it.
  const std::vector<std::tuple<analysis::System, std::vector<std::string>, std::string>> refused = {
      {cage, {"inner_z"}, "--place 'inner_z' is not of the form NAME=DX,DY,DZ[,RX,RY,RZ]"},
      {cage,
       {"iner_z=0,0,0"},
       "--place 'iner_z=0,0,0': no coil is called 'iner_z' (did you mean 'inner_z'?)"},
      {cage,
       {"LOW=0,0,0"},
       "--place 'LOW=0,0,0': no coil is called 'LOW' (the coils are 'inner_z', 'outer_z', "
       "'inner_x')"},
      {many,
       {"Z=0,0,0"},
       "--place 'Z=0,0,0': no coil is called 'Z' (the coils are 'C0', 'C1', 'C2', 'C3', "
       "'C4', 'C5', 'C6', 'C7', 'C8', 'C9', 'C10', 'C11' and 2 more)"},
      {cage,
       {"outer_z=0,0,0", "inner_x=1,0,0", "outer_z=0,0,1"},
       "--place: the coil 'outer_z' is placed twice"},
      {cage,
       {"inner_x=1e400,0,0"},
       "--place 'inner_x=1e400,0,0': the shift dx '1e400' lies beyond ±1E6 m"},
      {cage,
       {"inner_x=0,0"},
       "--place 'inner_x=0,0' needs 3 shifts or 3 shifts and 3 angles, not 2 numbers"},
      {cage, {"inner_x=0,0,0,0,nan,0"}, "--place: 'nan' is not a number"},
  };
  for (const auto& [system, places, message] : refused) {
    SCOPED_TRACE(message);
    try {
      ParseSystemPlacements(places, system);
      ADD_FAILURE() << "taken";
    } catch (const OptionError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST(OptionLayer, TheBoundsOfAToleranceStudy) {
  CheckTable(
      {Takes("0", 0), Takes("0.001", 1E-3L),
       Refuses("-0.001", "dz '-0.001': the bound must be a finite number of 0 or more"),
       Refuses("q", "dz: 'q' is not a number"), Takes("1E6", 1E6L),
       Refuses("1.000001E6",
               "dz '1.000001E6': the bound lies beyond 1E6 m, the reach of a placement"),
       Refuses("1e400", "dz '1e400': the bound lies beyond 1E6 m, the reach of a placement")},
      [](const std::string& t) {
        // The bare name opens the message for an unreadable number, as for 'q', and the name with
        // its text opens those for a number out of range.
        return ParseErrorBound(analysis::kDz, t, "dz", "dz '" + t + "'");
      });
  // An angle of any size turns a coil well: its bound has no reach.
  EXPECT_EQ(ParseErrorBound(analysis::kRx, "1e400", "rx", "rx '1e400'"), 1E400L);
  // Each text is a NAME=VALUE pair. A quantity that no text names keeps a bound of 0, as kDx
  // shows.
  const analysis::ToleranceBounds bounds = ParseErrorBounds({"turns=2", "a2=0.0005"});
  EXPECT_EQ(bounds[analysis::kTurns], 2);
  EXPECT_EQ(bounds[analysis::kA2], 0.0005L);
  EXPECT_EQ(bounds[analysis::kDx], 0);
  // The radius must exceed 0, whereas an error bound may equal it.
  CheckTable({Takes("0.01", 0.01L), Refuses("0", "--target-ball '0' is not a radius above 0"),
              Refuses("-1", "--target-ball '-1' is not a radius above 0")},
             [](const std::string& t) { return ParseTargetBall(t, "--target-ball"); });
  CheckTable(
      {Takes("0.95", 0.95L), Refuses("1", "confidence '1' is not a fraction between 0 and 1"),
       Refuses("0", "confidence '0' is not a fraction between 0 and 1")},
      [](const std::string& t) { return ParseConfidence(t, "confidence"); });
}

TEST(OptionLayer, TheRangesAndObjectiveOfAnOptimisation) {
  const analysis::Range both = ParseRange("0.3:0.5", "--shift-range");
  EXPECT_EQ(both.low, 0.3L);
  EXPECT_EQ(both.high, 0.5L);
  // An end left out beside the colon stays unset instead of becoming 0.
  const analysis::Range open = ParseRange(":-0.5", "--shift-range");
  EXPECT_FALSE(open.low);
  EXPECT_EQ(open.high, -0.5L);
  // The empty text is taken although it has no colon; '1' below, which has none either, is
  // refused.
  EXPECT_FALSE(ParseRange("", "--a2-range").high);
  // The ends can also come as two separate texts. A nullopt leaves its end unset, just as an empty
  // side of the colon does.
  const analysis::Range ends = RangeOfEnds(std::string("0.25"), std::nullopt, "a2_range");
  EXPECT_EQ(ends.low, 0.25L);
  EXPECT_FALSE(ends.high);
  // The form needs exactly two parts: three parts or one are refused with the whole text quoted,
  // while a bad end within a valid form is quoted by itself.
  for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
           {"1:2:3", "--b2-range '1:2:3' is not of the form LO:HI"},
           {"1", "--b2-range '1' is not of the form LO:HI"},
           {"a:1", "--b2-range: 'a' is not a number"}}) {
    try {
      ParseRange(text, "--b2-range");
      ADD_FAILURE() << text << " taken";
    } catch (const OptionError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  EXPECT_EQ(ObjectiveNamed("cube", "objective"), analysis::Objective::kCube);
  EXPECT_EQ(ObjectiveNamed("flat", "objective"), analysis::Objective::kFlat);
  EXPECT_EQ(ObjectiveNamed("ball", "objective"), analysis::Objective::kBall);
  try {
    ObjectiveNamed("sphere", "objective");
    ADD_FAILURE() << "sphere taken";
  } catch (const OptionError& e) {
    // Both sides are C strings here, and EXPECT_EQ would compare their addresses.
    EXPECT_STREQ(e.what(), "objective 'sphere' is none of ball, cube or flat");
  }
}

TEST(OptionLayer, APlaneAndABoundedHeight) {
  EXPECT_EQ(PlaneOption("xz", "plane"), analysis::Plane::kXZ);
  EXPECT_EQ(PlaneOption("xy", "plane"), analysis::Plane::kXY);
  EXPECT_EQ(PlaneOption("yz", "plane"), analysis::Plane::kYZ);
  // Names match exactly: capitals, swapped letters and a trailing space are refused, and the empty
  // text does not stand for a default plane.
  for (const std::string name : {"XZ", "zx", "", "xz "}) {
    try {
      PlaneOption(name, "--plane");
      ADD_FAILURE() << name << " taken";
    } catch (const OptionError& e) {
      EXPECT_EQ(e.what(), "--plane '" + name + "' is none of xz, yz, xy");
    }
  }
  // These two calls pass by not throwing: bounds on a height that varies, and neither bounds nor a
  // varying height.
  CheckHeightBounds(true, true, "height_range", "vary_height");
  CheckHeightBounds(false, false, "height_range", "vary_height");
  try {
    CheckHeightBounds(true, false, "height_range", "vary_height");
    ADD_FAILURE() << "a bounded height taken without varying it";
  } catch (const OptionError& e) {
    EXPECT_STREQ(e.what(), "height_range bounds the height, which only vary_height adjusts");
  }
}

TEST(OptionLayer, AModelNamesItsOption) {
  // The first number of the grid is the radial one, the second that of the height; with unequal
  // numbers a swap would show.
  const analysis::FieldModel model = ParseModelOption("winding=3x2", "model");
  EXPECT_TRUE(model.winding);
  EXPECT_EQ(model.radial, 3);
  EXPECT_EQ(model.height, 2);
  try {
    // 0x3 is read as a grid of 0 by 3 nodes and not as hexadecimal 3, so the refusal concerns the
    // range of 1 to 64.
    ParseModelOption("winding=0x3", "--model");
    ADD_FAILURE() << "taken";
  } catch (const OptionError& e) {
    EXPECT_STREQ(e.what(), "--model 'winding=0x3': the grid needs 1 to 64 nodes each way");
  }
}

}  // namespace
}  // namespace tessavar::options
