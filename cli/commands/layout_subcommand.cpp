// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// tessavar-calc layout: the system file of a known layout of equal square coils, on one axis or
// as a cage of one set per axis.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/system/layout_system.h"
#include "analysis/system/layouts.h"
#include "cli/commands/subcommands.h"
#include "cli/options/usage_error.h"
#include "cli/output/output_file.h"
#include "cli/output/standard_output.h"
#include "commands/options/option_numbers.h"
#include "commands/options/system_file.h"

namespace tessavar::cli {

namespace {

// The option texts stay as typed until Run parses them, so a refusal can name the option. An empty
// axes, turns, current or winding stands for an option left out.
struct LayoutOptions {
  std::string name, sides, axes, turns, current, winding, output;
  // NAME is not marked required to the parser: this flag lets Run refuse a missing name itself and
  // list the layouts.
  bool nameGiven = false;
  bool outputGiven = false;  // so that an empty name is refused, not taken for stdout
};

// The numbers keep the order of the commas: "0.5,0.6,0.7" gives three, matched by place to the
// axes or to the parts of a winding.
std::vector<long double> NumbersOf(const std::string& text, const std::string& option) {
  std::vector<long double> numbers;
  for (const std::string& part : options::SplitOptionValue(text, ','))
    numbers.push_back(options::ParseOptionNumber(part, option));
  return numbers;
}

// No text means no winding, which LayoutSystem gets as nullopt: the coils are then thin turns.
std::optional<analysis::CoilWinding> WindingOf(const std::string& text) {
  if (text.empty())
    return std::nullopt;
  const std::vector<long double> w = NumbersOf(text, "--winding");
  // The count is checked before w[0] to w[2] are read: "0.01,0.02" gives two numbers and is
  // refused here.
  if (w.size() != 3)
    throw UsageError("--winding takes THICKNESS,HEIGHT,WIRE, three lengths in m");
  return analysis::CopperWinding(w[0], w[1], w[2]);
}

// The separator goes in front of each name but the first, which is found by the text still being
// empty.
std::string LayoutList() {
  std::string text;
  for (std::string_view name : analysis::LayoutNames())
    text += (text.empty() ? "" : ", ") + std::string(name);
  return text;
}

// All options are parsed and the system is built and checked before any output is opened, so a
// refusal leaves an existing file untouched.
ExitStatus Run(const LayoutOptions& o) {
  if (!o.nameGiven)
    throw UsageError("name the layout: " + LayoutList());
  const std::vector<long double> sides = NumbersOf(o.sides, "--side");
  const std::vector<std::string> axes =
      o.axes.empty() ? std::vector<std::string>{} : options::SplitOptionValue(o.axes, ',');
  // Left out, turns and current are both 1. The turns are those of the weakest coils, so they need
  // not be whole numbers for the others.
  const long double turns = o.turns.empty() ? 1 : options::ParseOptionNumber(o.turns, "--turns");
  const long double current =
      o.current.empty() ? 1 : options::ParseOptionNumber(o.current, "--current");
  const std::optional<analysis::CoilWinding> winding = WindingOf(o.winding);
  // Declared outside the try, as the checks and the writing below still need it.
  analysis::System system;
  try {
    system = analysis::LayoutSystem(o.name, sides, axes, turns, current, winding);
  } catch (const analysis::LayoutError& e) {
    // A layout that cannot be built comes from what was typed, so it is told as a usage error with
    // the layout's own message.
    throw UsageError(e.what());
  }
  // The rules a system file is read by: what this writes, every subcommand reads back.
  if (const std::optional<std::string> problem = options::SystemProblem(system))
    throw UsageError(*problem);
  const std::string text = options::SystemFileText(system);
  // An empty name that was given still goes to OutputFile; "-" or no option at all means stdout.
  if (o.outputGiven && o.output != "-") {
    OutputFile file(o.output);
    file.Write(text);
    // Without Commit the file would not appear under its name.
    file.Commit();
  } else {
    WriteStandardOutput(text);
  }
  return ExitStatus::kDone;
}

}  // namespace

// The options are held by shared_ptr because the parser fills them, and the returned run reads
// them, after this function has ended. The callbacks and the run each hold a share.
Subcommand AddLayoutCommand(CLI::App& program) {
  auto o = std::make_shared<LayoutOptions>();
  CLI::App* command = program.add_subcommand(
      "layout",
      "Write the system file of a known layout of equal square coils (thin loops placed and "
      "weighted so that the lowest even axial derivatives of Bz vanish at the centre), on one "
      "axis or as a three-axis cage with one circuit per axis");
  command
      ->add_option("NAME", o->name,
                   "The layout: helmholtz (2 coils), merritt3, merritt4 or merritt5 (3 to 5 "
                   "coils)")
      ->type_name("helmholtz|merritt3|merritt4|merritt5")
      ->each([o](const std::string&) { o->nameGiven = true; });
  command
      ->add_option("--side", o->sides,
                   "The side of the square coils, m; D1,D2,D3 for a cage, one side per axis of "
                   "--axis in the same order")
      ->type_name("D[,D...]")
      ->required();
  command
      ->add_option("--axis", o->axes,
                   "The axis of each set, x, y or z (the default: z), each at most once; z,x,y "
                   "for a cage")
      ->type_name("AXIS[,AXIS...]");
  command
      ->add_option("--turns", o->turns,
                   "The turns of the coils with the fewest ampere-turns (default 1); the others "
                   "get this times their ratio, not rounded")
      ->type_name("N");
  command->add_option("--current", o->current, "The current of every circuit, A (default 1)")
      ->type_name("I");
  command
      ->add_option("--winding", o->winding,
                   "Give every coil a copper winding (resistivity 1.72E-8 ohm m, density 8890 "
                   "kg/m^3) of this thickness and height around its mean turn, of wire of this "
                   "diameter, all in m; without it the coils are thin turns")
      ->type_name("THICKNESS,HEIGHT,WIRE");
  command
      ->add_option("--output", o->output,
                   "Write the system file here (completed or not at all) instead of stdout ('-' "
                   "for stdout)")
      ->type_name("FILE")
      ->each([o](const std::string&) { o->outputGiven = true; });
  command->footer("Layouts: " + LayoutList() + ".");
  return {command, [o] { return Run(*o); }};
}

}  // namespace tessavar::cli
