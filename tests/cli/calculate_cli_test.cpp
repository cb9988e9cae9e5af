// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc calculate against the window's command layer: for each design the program's
// lines, message and exit code are what CalculateFromTexts (after MerrittFromTexts, its writes
// made as the window makes them) gives for the same texts.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "commands/calculate_command.h"
#include "commands/merritt_command.h"
#include "tests/cli/run_program.h"

namespace tessavar {
namespace {

// Runs the calculator program on a table of designs and compares its output with an expectation
// built in this process. FromCommandLayer turns a Design into input texts and those into an
// Expected, while Arguments turns the same Design into a command line, so a new option has to go
// into both. The plain and the JSON test share this pair; two separate tests cover the design file
// and the printed Merritt writes.
struct Design {
  std::string name;
  // Taken as they stand: each needs an '=', and its decimals must already use the design's
  // separator.
  std::vector<std::string> assignments;  // FIELD=TEXT
  bool current = false;
  bool merritt = false;
  char separator = '.';
  // Never passed to the program; the tests check that the command layer really ends this way.
  CommandOutcome outcome = CommandOutcome::kComputed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Design's namespace.
void PrintTo(const Design& d, std::ostream* os) {
  *os << d.name;
}

struct Expected {
  std::string out;
  std::string err;
  int exitCode = 0;
  CalculateTextsResult result;
};

std::string WindowBoxText(std::string message) {
  // 0x2E is '.', so "failed" gains a full stop while "failed." and "failed!" stay as they are.
  // Without the cast, a UTF-8 byte could be negative where char is signed and would miss the full
  // stop.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > 0x2E)
    message += '.';
  return message;
}

// What the window would show for the design, through the command layer alone.
Expected FromCommandLayer(const Design& d) {
  std::array<std::string, kInputCount> texts;
  for (int i = 0; i < kInputCount; ++i) {
    texts[i] = kDefaultInputTexts[i];
    // The defaults are written with '.', so with ',' as separator a default such as 0.5 has to
    // become 0,5 before it is parsed.
    for (char& c : texts[i])
      c = c == '.' ? d.separator : c;
  }
  for (const std::string& a : d.assignments) {
    const std::size_t eq = a.find('=');
    texts[InputIndex(a.substr(0, eq))] = a.substr(eq + 1);
  }
  // The views point into texts, so they are built afresh for each call: the Merritt step replaces
  // strings in between.
  auto views = [&] {
    std::array<std::string_view, kInputCount> v;
    for (int i = 0; i < kInputCount; ++i)
      v[i] = texts[i];
    return v;
  };
  Expected e;
  if (d.merritt) {
    CoilSystem scratch;
    const MerrittTextsResult m = MerrittFromTexts(scratch, views(), d.separator);
    std::map<std::string, std::string> boxes;  // every box as the window holds it
    for (int i = 0; i < kInputCount; ++i)
      boxes[InputObjectName(kReadingOrder[i])] = texts[i];
    // The order matters: a write with a source copies what that box holds at that moment,
    // including the result of an earlier write.
    for (const TextWrite& w : m.writes)
      boxes[w.field] = w.source.empty() ? w.text : boxes[w.source];
    for (int i = 0; i < kInputCount; ++i)
      texts[i] = boxes[InputObjectName(kReadingOrder[i])];
  }
  CoilSystem s;
  e.result = CalculateFromTexts(s, views(), d.current ? skCurrent : skVoltage, d.separator);
  // Rows produced before a fault still count as output, so a failing design can expect both rows
  // and a message.
  for (int row = 0; row < e.result.produced; ++row)
    e.out += std::string(kResultFields[row].name) + "\t" + e.result.texts[row] + "\n";
  switch (e.result.outcome) {
    case CommandOutcome::kComputed:
      break;
    case CommandOutcome::kInvalidInput:
      e.err = e.result.message + "\n";
      e.exitCode = 1;
      break;
    case CommandOutcome::kConversionError:
    case CommandOutcome::kArithmeticFault:
      // Only these two outcomes get the window's closing full stop; an invalid input's message is
      // passed on unchanged.
      e.err = WindowBoxText(e.result.message) + "\n";
      e.exitCode = 1;
      break;
  }
  return e;
}

std::vector<std::string> Arguments(const Design& d) {
  std::vector<std::string> args = {"calculate"};
  if (d.current)
    args.push_back("--current");
  if (d.merritt)
    args.push_back("--merritt");
  // With '.' the option is left out, so these runs also test the program's default separator.
  if (d.separator != '.')
    args.insert(args.end(), {"--separator", std::string(1, d.separator)});
  args.insert(args.end(), d.assignments.begin(), d.assignments.end());
  return args;
}

class CalculateCliTest : public ::testing::TestWithParam<Design> {};

TEST_P(CalculateCliTest, PrintsWhatTheCommandLayerGives) {
  const Design& d = GetParam();
  const Expected e = FromCommandLayer(d);
  ASSERT_EQ(e.result.outcome, d.outcome) << "the design does not test what it is named for";
  const testing::ProgramRun run = testing::RunCalc(Arguments(d));
  EXPECT_EQ(run.out, e.out);
  EXPECT_EQ(run.err, e.err);
  EXPECT_EQ(run.exitCode, e.exitCode);
}

TEST_P(CalculateCliTest, JsonCarriesTheSameOutcomeAndTexts) {
  const Design& d = GetParam();
  const Expected e = FromCommandLayer(d);
  std::vector<std::string> args = Arguments(d);
  args.push_back("--json");
  const testing::ProgramRun run = testing::RunCalc(args);
  const char* outcome = d.outcome == CommandOutcome::kComputed          ? "computed"
                        : d.outcome == CommandOutcome::kInvalidInput    ? "invalid"
                        : d.outcome == CommandOutcome::kConversionError ? "conversion"
                                                                        : "fault";
  EXPECT_NE(run.out.find(std::string("{\"outcome\":\"") + outcome + "\""), std::string::npos)
      << run.out;
  // The texts are searched for unescaped, which holds only while they contain nothing JSON has to
  // escape.
  for (int row = 0; row < e.result.produced; ++row) {
    const std::string member =
        "\"" + std::string(kResultFields[row].name) + "\":\"" + e.result.texts[row] + "\"";
    EXPECT_NE(run.out.find(member), std::string::npos) << member;
  }
  // Checks the first row not produced; the quotes keep a longer name that contains this one from
  // matching.
  if (e.result.produced < kResultRowCount) {
    const std::string missing = "\"" + std::string(kResultFields[e.result.produced].name) + "\"";
    EXPECT_EQ(run.out.find(missing), std::string::npos) << "a row that was not computed";
  }
  EXPECT_EQ(run.exitCode, e.exitCode);
}

const Design kDesigns[] = {
    {"defaults", {}},
    {"unequal_coils",
     {"ea1LOW=0.30",        "ea2LOW=0.36",     "eb2LOW=0.45",     "eHLOW=0.04",
      "eDLOW=0.0012",       "eLambdaLOW=0.62", "ezLOW=-0.21",     "ea1CENTER=0.25",
      "ea2CENTER=0.29",     "eb2CENTER=0.33",  "eHCENTER=0.05",   "eDCENTER=0.0008",
      "eLambdaCENTER=0.55", "ezCENTER=0.015",  "ea1HIGH=0.40",    "ea2HIGH=0.47",
      "eb2HIGH=0.38",       "eHHIGH=0.03",     "eDHIGH=0.0015",   "eLambdaHIGH=0.71",
      "ezHIGH=0.26",        "eSource1=12.5",   "eRoeHIGH=9.71E-8"}},
    {"off_centre_point", {"ex=0.12", "ey=-0.07", "ez=0.31"}},
    {"current_source", {"eSource1=-2.5", "ex=0.05"}, true},
    {"merritt", {"ea1CENTER=0.8", "ea2CENTER=0.84", "ez=0.1"}, false, true},
    {"comma_separator", {"ea1LOW=0,97", "eSource1=2,5"}, false, false, ','},
    {"failing_rule", {"eLambdaHIGH=1"}, false, false, '.', CommandOutcome::kInvalidInput},
    {"conversion_error", {"eHCENTER=0.0x3"}, false, false, '.', CommandOutcome::kConversionError},
    {"fault_after_some_rows", {"ex=1E4000"}, false, false, '.', CommandOutcome::kArithmeticFault},
};

// The names become test name suffixes, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Designs, CalculateCliTest, ::testing::ValuesIn(kDesigns),
                         [](const auto& info) { return info.param.name; });

// A design file gives texts, the command line overrides them: the same as the assignments alone.
TEST(CalculateCliDesignFileTest, FileTextsAndCommandLineOverride) {
  // The process id keeps test processes running at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tessavar_design_" + std::to_string(getpid()));
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // program starts.
  std::ofstream(file) << R"({"ea1LOW": "0.97", "eSource1": "3", "ex": "0.2", "ez": " 0.1 "})";
  // ea1LOW is 0.95 from the command line, not the file's 0.97, and the blanks around 0.1 are kept.
  const Design merged{"merged", {"ea1LOW=0.95", "eSource1=3", "ex=0.2", "ez= 0.1 "}};
  const Expected e = FromCommandLayer(merged);
  const testing::ProgramRun run =
      testing::RunCalc({"calculate", "--design", file.string(), "ea1LOW=0.95"});
  std::filesystem::remove(file);
  EXPECT_EQ(run.out, e.out);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Keeps the comparison above from passing on two empty outputs.
  EXPECT_NE(e.out.find("eBSystemX\t"), std::string::npos);
}

TEST(CalculateCliMerrittTest, PrintTextsListsTheWritesBeforeTheResults) {
  // The rfind from position 0 succeeds only if the output starts with these writes.
  const testing::ProgramRun run =
      testing::RunCalc({"calculate", "--merritt", "--print-texts", "ea1CENTER=1", "ea2CENTER=2"});
  // The outer length and the shifts of the central coil 1 .. 2 (hand computation:
  // 1 + 1.95 * 1 and 0.2053 * 3).
  EXPECT_EQ(run.out.rfind("eb1CENTER\t1\neb2CENTER\t2\nea1LOW\t1\nea1HIGH\t1\nea2LOW\t2.95\n", 0),
            0u)
      << run.out;
  // The shift 0.2053 * 3 = 0.6159 appears with opposite signs for the two outer coils.
  EXPECT_NE(run.out.find("ezLOW\t-0.6159\nezHIGH\t0.6159\n"), std::string::npos);
  EXPECT_NE(run.out.find("eRoHIGH\t8700\neb1LOW\t"), std::string::npos) << "results follow";
}

}  // namespace
}  // namespace tessavar
