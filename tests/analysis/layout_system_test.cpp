// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "analysis/system/layout_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/field/field_model.h"
#include "analysis/system/system_source.h"
#include "commands/options/system_file.h"
#include "tests/analysis/layout_reference.h"

namespace tessavar::analysis {
namespace {

// Checks LayoutSystem, which turns the name of a coil layout, with sides and axes paired in order,
// into a System of one circuit per set and its coils, stored set after set. The expected values
// come from kLayoutReferences, found by name through Reference, with positions in units of the
// side and ampere-turns relative to the weakest coil. The tests compare coils with that table,
// send systems through their file text and back, and compare the field that SystemSource computes
// with a closed form. The last one goes through the arguments that must be refused, each with its
// exact message.
const LayoutReference& Reference(const std::string& name) {
  for (const LayoutReference& r : kLayoutReferences) {
    if (r.name == name)
      return r;
  }
  // An unknown name throws, which fails the calling test, as there is no entry to return a
  // reference to.
  throw std::logic_error("no reference " + name);
}

void ExpectRelative(long double actual, long double expected, long double tolerance) {
  // A reference of 0, such as the middle coil of merritt3, asks for an exact 0, since the ratio
  // would be 0 / 0.
  if (expected == 0) {
    EXPECT_EQ(actual, 0);
  } else {
    EXPECT_LE(std::fabs(actual / expected - 1), tolerance) << actual << " against " << expected;
  }
}

// A set on each axis, each its own size, negative turns and an unequal current: the coils of the
// reference scaled to their side, along their axis, the fewest ampere-turns having the turns.
TEST(LayoutSystem, PlacesEachSetAlongItsAxisScaledToItsSide) {
  // Unequal sides and an axis order other than x, y, z make a mix-up between the sets visible.
  const std::vector<long double> sides = {0.7L, 1.03L, 1.9L};
  const std::vector<std::string> axes = {"y", "z", "x"};
  const System s = LayoutSystem("merritt4", sides, axes, -11, 1.5L);
  const LayoutReference& r = Reference("merritt4");
  ASSERT_EQ(s.circuits.size(), 3u);
  ASSERT_EQ(s.coils.size(), 12u);
  EXPECT_EQ(s.mu0, MagneticConstant::kWindow);
  // Circuits take the axis letter in upper case and stay in the order the axes were given, not in
  // alphabetical order.
  const char* circuits[] = {"Y", "Z", "X"};
  for (std::size_t set = 0; set < 3; ++set) {
    EXPECT_EQ(s.circuits[set].name, circuits[set]);
    EXPECT_EQ(s.circuits[set].current, 1.5L);
    for (std::size_t k = 0; k < 4; ++k) {
      // Each set takes four consecutive places: set 1 with k = 2 is coil 6, named Z3.
      const SystemCoil& c = s.coils[4 * set + k];
      SCOPED_TRACE(c.name);
      EXPECT_EQ(c.name, circuits[set] + std::to_string(k + 1));
      EXPECT_EQ(c.circuit, circuits[set]);
      EXPECT_EQ(c.a, sides[set]);
      EXPECT_EQ(c.b, sides[set]);
      EXPECT_TRUE(c.pose.byAxis);
      EXPECT_EQ(c.pose.axis, axes[set][0]);
      EXPECT_FALSE(c.winding.has_value());
      // The inner coils have exactly -11 turns and the outer ones 2.3612 * -11 = -25.97: turns
      // need not be whole, and the sign carries over to the whole set.
      ExpectRelative(c.turns, -11 * r.ampereTurns[k], 1E-18L);
      const int along = axes[set] == "x" ? 0 : axes[set] == "y" ? 1 : 2;
      for (int i = 0; i < 3; ++i) {
        if (i == along) {
          // Coil Y1, for example, stands at -0.50549 * 0.7 = -0.35384 m on the y axis. The
          // tolerance of 1E-18 leaves only a few rounding steps of an 80-bit long double.
          ExpectRelative(c.centre[i], r.positions[k] * sides[set], 1E-18L);
        } else {
          EXPECT_EQ(c.centre[i], 0);
        }
      }
    }
  }
}

TEST(LayoutSystem, OneSideIsOneSetAlongZ) {
  // An empty list of axes stands for the single axis z, and turns and current are 1 when left out.
  const System s = LayoutSystem("helmholtz", {0.4L}, {});
  ASSERT_EQ(s.coils.size(), 2u);
  EXPECT_EQ(s.circuits.size(), 1u);
  EXPECT_EQ(s.circuits[0].name, "Z");
  EXPECT_EQ(s.circuits[0].current, 1);
  EXPECT_EQ(s.coils[0].name, "Z1");
  EXPECT_EQ(s.coils[1].name, "Z2");
  EXPECT_EQ(s.coils[0].turns, 1);
  EXPECT_EQ(s.coils[1].turns, 1);
  // The reference positions are 2 * 0.272253 = 0.544506 sides apart, so the four digits used here
  // need the wider tolerance.
  ExpectRelative(s.coils[1].centre.z - s.coils[0].centre.z, 0.5445L * 0.4L, 1E-4L);
}

TEST(LayoutSystem, GivesEveryCoilTheCopperWinding) {
  const System s = LayoutSystem("merritt3", {1}, {"x"}, 20, 2, CopperWinding(0.02L, 0.03L, 1E-3L));
  for (const SystemCoil& c : s.coils) {
    // The winding is optional and must be present before the next line reads it.
    ASSERT_TRUE(c.winding.has_value());
    EXPECT_EQ(*c.winding, (CoilWinding{0.02L, 0.03L, 1E-3L, 1.72E-8L, 8890}));
  }
}

// The file of a layout reads back as the same system bit for bit, and passes the file's rules.
TEST(LayoutSystem, ItsFileReadsBackTheSame) {
  // Between them these have three sets with fractional turns and a negative current, one set with
  // a winding, and one with negative turns and the default current.
  const System layouts[] = {
      LayoutSystem("merritt5", {1.3L, 1.34L, 1.38L}, {"z", "x", "y"}, 7.5L, -0.25L),
      LayoutSystem("merritt4", {0.9L}, {"x"}, 11, 3, CopperWinding(0.012L, 0.02L, 5E-4L)),
      LayoutSystem("helmholtz", {2}, {"y"}, -3),
  };
  for (const System& s : layouts) {
    SCOPED_TRACE(s.coils[0].name);
    EXPECT_EQ(options::SystemProblem(s), std::nullopt);
    // The comparison is exact, and sides such as 1.3L have no finite binary form, so the text must
    // carry enough digits to restore each bit.
    EXPECT_EQ(options::ParseSystemText(options::SystemFileText(s), "layout.json"), s);
  }
}

// Each set of a cage gives the field along its own axis at the centre, of the magnitude of the
// thin square loops' closed form on the axis, mu0 / 4 pi * 2 N I d^2 / ((z^2 + d^2/4)
// sqrt(z^2 + d^2/2)) summed over the set's coils.
TEST(LayoutSystem, EachSetOfACageGivesItsOwnAxisAtTheCentre) {
  const std::vector<long double> sides = {1.0L, 1.03L, 1.06L};
  const std::vector<std::string> axes = {"z", "x", "y"};
  const System s = LayoutSystem("merritt4", sides, axes, 26, 1);
  const SystemSource source(s, FieldModel{});
  const LayoutReference& r = Reference("merritt4");
  for (std::size_t set = 0; set < 3; ++set) {
    SCOPED_TRACE(axes[set]);
    const long double d = sides[set];
    long double expected = 0;
    for (std::size_t k = 0; k < r.positions.size(); ++k) {
      const long double z = r.positions[k] * d;
      // 1E-7 is mu0 / 4 pi, and the current is left out because the field is taken per ampere. For
      // d = 1 an inner coil at z = 0.1281 with 26 turns adds 52E-7 / (0.26641 * 0.71862) =
      // 2.716E-5 T.
      expected += 1E-7L * 2 * 26 * r.ampereTurns[k] * d * d /
                  ((z * z + d * d / 4) * std::sqrt(z * z + d * d / 2));
    }
    // The index of a set is also that of its circuit, as circuits are in the order of the axes.
    const Vector3 b = source.CircuitFieldPerAmpere(set, {0, 0, 0});
    const int along = axes[set] == "x" ? 0 : axes[set] == "y" ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
      if (i == along) {
        // The sign counts too: positive turns and current give a field towards the positive end of
        // the axis.
        ExpectRelative(b[i], expected, 1E-15L);
      } else {
        // The sideways parts of opposite sides cancel only up to rounding, so they are bounded
        // relative to the field along the axis.
        EXPECT_LE(std::fabs(b[i]), 1E-15L * expected) << i;
      }
    }
  }
}

struct BadLayout {
  const char* what;
  std::string name;
  std::vector<long double> sides;
  // Left empty, this counts as one axis, z, which is why three sides without axes are reported as
  // "3 sides but 1 axis".
  std::vector<std::string> axes;
  long double turns;
  long double current;
  // The complete text of the error, so a change of wording in LayoutSystem has to be made here as
  // well.
  const char* message;
};

TEST(LayoutSystem, RefusesWhatIsNoLayout) {
  const long double nan = std::nan("");
  const long double inf = INFINITY;
  // A name one letter off gets a suggestion, while one far from the known names gets just the
  // list. In the overflow case 1E4932 turns are still finite, as LDBL_MAX is about 1.19E4932, but
  // the outer coils of merritt5 need 3.18 times as many.
  const BadLayout cases[] = {
      {"misspelt",
       "merit4",
       {1},
       {},
       1,
       1,
       "no layout is called 'merit4' (did you mean 'merritt4'?); the layouts are helmholtz, "
       "merritt3, merritt4, merritt5"},
      {"unknown",
       "anti-helmholtz",
       {1},
       {},
       1,
       1,
       "no layout is called 'anti-helmholtz'; the layouts are helmholtz, merritt3, merritt4, "
       "merritt5"},
      {"no side", "helmholtz", {}, {}, 1, 1, "a layout needs a side"},
      {"zero side", "helmholtz", {0}, {}, 1, 1, "the side of the z set must be a length above 0 m"},
      {"negative side",
       "merritt3",
       {1, -2},
       {"z", "y"},
       1,
       1,
       "the side of the y set must be a length above 0 m"},
      {"NaN side", "merritt3", {nan}, {}, 1, 1, "the side of the z set must be a length above 0 m"},
      {"infinite side",
       "merritt3",
       {inf},
       {"x"},
       1,
       1,
       "the side of the x set must be a length above 0 m"},
      {"more sides",
       "merritt4",
       {1, 1.1L},
       {"z"},
       1,
       1,
       "2 sides but 1 axis: each set needs its side and its axis, paired in order"},
      {"more axes",
       "merritt4",
       {1},
       {"z", "x"},
       1,
       1,
       "1 side but 2 axes: each set needs its side and its axis, paired in order"},
      {"three sides no axes",
       "merritt4",
       {1, 1.1L, 1.2L},
       {},
       1,
       1,
       "3 sides but 1 axis: each set needs its side and its axis, paired in order"},
      {"no axis", "merritt5", {1}, {"w"}, 1, 1, "the axis 'w' is none of x, y, z"},
      {"upper-case axis", "merritt5", {1}, {"X"}, 1, 1, "the axis 'X' is none of x, y, z"},
      {"two letters", "merritt5", {1}, {"xy"}, 1, 1, "the axis 'xy' is none of x, y, z"},
      {"empty axis", "merritt5", {1, 2}, {"z", ""}, 1, 1, "the axis '' is none of x, y, z"},
      {"axis twice",
       "merritt5",
       {1, 2, 3},
       {"z", "x", "z"},
       1,
       1,
       "the axis 'z' is given twice: one set an axis"},
      {"zero turns", "helmholtz", {1}, {}, 0, 1, "the turns must be a number other than 0"},
      {"NaN turns", "helmholtz", {1}, {}, nan, 1, "the turns must be a number other than 0"},
      {"NaN current", "helmholtz", {1}, {}, 1, nan, "the current must be a number"},
      {"infinite current", "helmholtz", {1}, {}, 1, -inf, "the current must be a number"},
      {"turns overflow",
       "merritt5",
       {1},
       {},
       1E4932L,
       1,
       "the turns or the side are too large for a coil of the layout"},
  };
  for (const BadLayout& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      LayoutSystem(c.name, c.sides, c.axes, c.turns, c.current);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const LayoutError& e) {
      // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tessavar::analysis
