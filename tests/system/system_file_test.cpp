// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The system file: what it writes reads back as the same system bit for bit, and every bad file
// is refused with one message that names the coil or circuit and the key.
#include <gtest/gtest.h>

#include <string>

#include "analysis/system/system_of_design.h"
#include "commands/options/system_file.h"
#include "tests/analysis/design_fixtures.h"

namespace tessavar::options {
namespace {

using analysis::System;

// Starts from a three-coil design and adds a circuit and two coils by hand, so that the written
// text has to carry windings, both forms of pose and coils without a winding. The check is
// equality of the whole System with no tolerance, so one lost low bit in a single number fails it.
TEST(SystemFile, WritesWhatReadsBackBitForBit) {
  CoilSystem s;
  testing::SetWinding(s, LOW, 0.50L, 0.56L, 0.61L, 0.04L, -0.26L, 180.3L);
  testing::SetWinding(s, CENTER, 0.60L, 0.66L, 0.70L, 0.05L, 0, 100.1L);
  testing::SetWinding(s, HIGH, 0.48L, 0.55L, 0.58L, 0.03L, 0.29L, 190.7L);
  s.D = {{0.0011L, 0.0012L, 0.001L}};
  s.Roe = {{1.72E-8L, 1.7E-8L, 2.8E-8L}};
  s.Ro = {{8890, 8900, 2700}};
  // A third has no finite decimal form, nor have the 2/3 and 1/7 below; they come back equal only
  // if enough digits are written to pick out the same long double.
  s.I = 1.0L / 3;
  System system = analysis::SystemOfDesign(s);
  // A file without 'mu0' reads as kWindow, so the other constant is needed here: if the writer
  // dropped the key, the systems would differ.
  system.mu0 = analysis::MagneticConstant::kCodata2018;
  // The quotes must be escaped and the non-ASCII letter kept, both where the name is a key of
  // 'circuits' and where the coil below refers to it; otherwise the coil would name no known
  // circuit.
  system.circuits.push_back({"X \"quoted\" ж", -0.1L});
  // 1E-19 beside 2/3 in one centre would vanish if numbers were written with a fixed count of
  // decimals.
  system.coils.push_back({.name = "turned",
                          .circuit = "X \"quoted\" ж",
                          .a = 0.1L,
                          .b = 0.2L,
                          .turns = -7.25L,
                          .centre = {1E-19L, -0.3L, 2.0L / 3},
                          .pose = {.byAxis = false, .rotation = {0.1L, -90, 1.0L / 7}}});
  // The reader refuses 'axis' and 'rotation' together, so each form needs a coil of its own; this
  // one is posed by its axis.
  system.coils.push_back(
      {.name = "x", .circuit = "I", .a = 1, .b = 1, .turns = 1, .pose = {.axis = 'x'}});
  const std::string text = SystemFileText(system);
  EXPECT_EQ(ParseSystemText(text, "t.json"), system) << text;
}

TEST(SystemFile, ReadsTheFileAsDocumented) {
  // Optional keys are given once and left out once: X has no current, X1 has no winding, and 'mu0'
  // is absent altogether.
  const System system = ParseSystemText(R"({"circuits": {"Z": {"current": 1.5}, "X": {}},
    "coils": [{"name": "Z1", "circuit": "Z", "side": [1.0, 0.5], "turns": 26,
               "centre": [0, 0, -0.5055], "axis": "z",
               "winding": {"thickness": 0.01, "height": 0.01, "wire": 0.001,
                           "resistivity": 1.72e-8, "density": 8890}},
              {"name": "X1", "circuit": "X", "side": [1, 1], "turns": -3.5,
               "centre": [0.5, 0, 0], "rotation": [0, 90, 0]}]})",
                                        "c.json");
  ASSERT_EQ(system.circuits.size(), 2u);
  // Z before X is not alphabetical, so a reader that kept the circuits sorted by name would fail
  // here.
  EXPECT_EQ(system.circuits[0].name, "Z");  // the file's order
  EXPECT_EQ(system.circuits[1].current, 0);
  EXPECT_EQ(system.coils[0].centre[2], -0.5055L);  // all 80 bits, not a double's
  // The sides 1.0 and 0.5 differ so that swapping a and b would show.
  EXPECT_EQ(system.coils[0].b, 0.5L);
  EXPECT_EQ(system.coils[0].winding->resistivity, 1.72E-8L);
  EXPECT_EQ(system.coils[1].turns, -3.5L);
  EXPECT_FALSE(system.coils[1].pose.byAxis);
  EXPECT_EQ(system.coils[1].pose.rotation[1], 90);
  EXPECT_FALSE(system.coils[1].winding);
  EXPECT_EQ(system.mu0, analysis::MagneticConstant::kWindow);
}

struct BadFile {
  const char* text;
  const char* message;  // what follows "the system file 'b.json'"
};

// The members come without their braces so that more can be appended. The 10 turns and the 1 x 1 m
// side reappear in expected messages below, so a change here must be made there too.
const char* const kCoil =
    R"("name": "Z1", "circuit": "Z", "side": [1, 1], "turns": 10, "centre": [0, 0, 0])";

// `extra` follows the last member of kCoil directly, so it must be empty or begin with a comma.
std::string WithCoil(const std::string& extra) {
  return std::string(R"({"circuits": {"Z": {"current": 1}}, "coils": [{)") + kCoil + extra + "}]}";
}

// Several texts hold more than one fault and so fix which is reported first: the circuit's bad
// current wins over the coil that is a number, a repeated 'thickness' over the missing 'height',
// and the nesting limit over the text not being an object.
TEST(SystemFile, RefusesEveryBadFileNamingCoilAndKey) {
  const std::string w =
      R"(, "winding": {"thickness": 0.01, "height": 0.01, "wire": 0.001, "resistivity": 1.7e-8, "density": 8900})";
  // Each message is what follows the file's name. Faults of the whole text read on from it with a
  // space, those at a place inside begin with a colon. 1e9999 is valid JSON but exceeds the
  // largest 80-bit number, about 1.19E4932. A thickness of 1 m takes 0.5 m from each side of a 1 m
  // mean turn, leaving a hole of 0.
  const std::pair<std::string, std::string> cases[] = {
      {"", " is empty"},
      {"[1]", " is not a JSON object of circuits and coils"},
      {"{", " is not valid JSON (at byte 2)"},
      {R"({"circuits": {"Z": {}}})", ": the key 'coils' is missing"},
      {R"({"circuits": {}, "coils": []})",
       ": 'circuits' must be an object of at least one circuit, each {\"current\": A}"},
      {R"({"circuits": {"Z": {}}, "coils": [], "colis": 1})",
       ": unknown key 'colis' (did you mean 'coils'?)"},
      {R"({"circuits": {"Z": {"current": "1"}}, "coils": [1]})",
       ": circuit 'Z': 'current' is a text, not a number"},
      {R"({"circuits": {"Z": {}}, "coils": [1]})", ": coil 1 is a number, not an object"},
      {R"({"circuits": {"Z": {}}, "coils": [{"circuit": "Z"}]})",
       ": coil 1: the key 'name' is missing"},
      {WithCoil(R"(, "sides": 1)"), ": coil 'Z1': unknown key 'sides' (did you mean 'side'?)"},
      {R"({"circuits": {"Z": {}}, "coils": [{"name": "Z1", "circuit": "Z", "side": [1], "turns": 1, "centre": [0, 0, 0]}]})",
       ": coil 'Z1': 'side' must be [a, b], two lengths in m"},
      {R"({"circuits": {"Z": {}}, "coils": [{"name": "Z1", "circuit": "Y", "side": [1, 1], "turns": 1, "centre": [0, 0, 0]}]})",
       ": coil 'Z1': 'circuit' 'Y' is none of the system's circuits"},
      {R"({"circuits": {"Z": {}}, "coils": [{"name": "Z1", "circuit": "Z", "side": [1, -1], "turns": 1, "centre": [0, 0, 0]}]})",
       ": coil 'Z1': 'side' must be two lengths above 0 m and at most 1E6 m"},
      {R"({"circuits": {"Z": {}}, "coils": [{"name": "Z1", "circuit": "Z", "side": [1, 1], "turns": 1e9999, "centre": [0, 0, 0]}]})",
       " holds a number beyond the range of the 80-bit numbers"},
      {R"({"circuits": {"Z": {}}, "coils": [{"name": "Z1", "circuit": "Z", "side": [1, 1], "turns": -2e12, "centre": [0, 0, 0]}]})",
       ": coil 'Z1': 'turns' must lie within +-1E12"},
      {R"({"circuits": {"Z": {"current": 1e13}}, "coils": [{"name": "Z1", "circuit": "Z", "side": [1, 1], "turns": 1, "centre": [0, 0, 0]}]})",
       ": circuit 'Z': 'current' must lie within +-1E12 A"},
      {R"({"circuits": {"Z": {}}, "coils": [{"name": "Z1", "circuit": "Z", "side": [1, 1], "turns": 1, "centre": [0, 0, 2e6]}]})",
       ": coil 'Z1': 'centre' must be three coordinates within +-1E6 m"},
      {WithCoil(R"(, "axis": "w")"), ": coil 'Z1': 'axis' is 'w', none of \"x\", \"y\" or \"z\""},
      {WithCoil(R"(, "axis": "x", "rotation": [0, 0, 0])"),
       ": coil 'Z1': give either 'axis' or 'rotation', not both"},
      {WithCoil(R"(, "winding": {"thickness": 0.01})"),
       ": coil 'Z1': 'winding': the key 'height' is missing"},
      {WithCoil(
           R"(, "winding": {"thickness": 0.01, "height": 0.01, "wire": 0.01, "resistivity": 1.7e-8, "density": 8900})"),
       ": coil 'Z1': 'winding' cannot hold 10 turns of 0.01 m wire in 0.01 x 0.01 m"},
      {WithCoil(
           R"(, "winding": {"thickness": 1, "height": 0.01, "wire": 0.001, "resistivity": 1.7e-8, "density": 8900})"),
       ": coil 'Z1': 'winding': 'thickness' 1 m leaves no hole inside the mean turn 1 x 1 m"},
      {WithCoil(
           R"(, "winding": {"thickness": 0.01, "height": 0, "wire": 0.001, "resistivity": 1.7e-8, "density": 8900})"),
       ": coil 'Z1': 'winding': 'height' must be above 0 and at most 1E6"},
      {R"({"circuits": {"Z": {}}, "coils": [{)" + std::string(kCoil) + "}, {" + kCoil + "}]}",
       ": coil 'Z1' is given twice"},
      {R"({"circuits": {"Z": {}, "Z": {}}, "coils": []})", ": 'Z' is given twice"},
      {WithCoil(R"(, "winding": {"thickness": 0.01, "thickness": 0.02})"),
       ": 'thickness' is given twice"},
      {R"({"mu0": "si", "circuits": {"Z": {}}, "coils": [1]})",
       ": 'mu0' is 'si', neither \"window\" nor \"codata2018\""},
      {std::string(10, '[') + std::string(10, ']'), " is nested deeper than 8 levels"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseSystemText(text, "b.json");
      // Reached only when nothing was thrown; without it an accepted bad file would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const SystemFileError& e) {
      EXPECT_EQ(e.what(), "the system file 'b.json'" + message) << text;
    }
  }
  // A good winding is accepted.
  EXPECT_NO_THROW(ParseSystemText(WithCoil(w), "b.json"));
}

// The reason at the end is the platform's own text for a missing file, so the match is tied to its
// wording.
TEST(SystemFile, AFileThatCannotBeReadSaysWhy) {
  try {
    ReadSystemFile("/nonexistent/cage.json");
    ADD_FAILURE();
  } catch (const SystemFileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot read the system file '/nonexistent/cage.json': No such file or directory");
  }
  // On Linux a directory can be opened for reading and fails only when read, so a check of the
  // opening alone may not catch it. Just the exception's type is tested here.
  EXPECT_THROW(ReadSystemFile("/tmp"), SystemFileError);
}

}  // namespace
}  // namespace tessavar::options
