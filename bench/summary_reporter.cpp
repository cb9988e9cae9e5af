// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "summary_reporter.h"

#include <unistd.h>

#include <cstdio>

namespace tessavar::bench {

// Shows benchmark results on the console and keeps one time per benchmark function for a closing
// table of measured values against limits. InitializeFigureRun has to precede the runs; ReportRuns
// then fills figures_, which Nanoseconds reads. A negative value stands for no measurement, both
// in what Nanoseconds returns and in what PrintTargets accepts.
SummaryReporter::SummaryReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred)
      continue;
    const bool median = run.run_type == Run::RT_Aggregate;
    if (median && run.aggregate_name != "median")
      continue;
    // The key is the function name without arguments, so variants of one function share an entry.
    Figure& figure = figures_[run.run_name.function_name];
    // A single repetition never replaces a stored median, while a later median does.
    if (figure.fromMedian && !median)
      continue;
    // Dividing by the unit's multiplier gives seconds: 2.5 ms / 1e3 = 0.0025 s, stored as 2.5e6
    // ns.
    const double perIteration =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    figure = {perIteration * 1e9, median};
  }
}

double SummaryReporter::Nanoseconds(const std::string& name) const {
  const auto it = figures_.find(name);
  return it == figures_.end() ? -1 : it->second.nanoseconds;
}

bool PrintTargets(const std::vector<Target>& targets) {
  bool allMet = true;
  std::printf("\n%-46s %12s %12s  %s\n", "Target", "measured", "limit", "");
  for (const Target& t : targets) {
    // A target without a measurement leaves allMet unchanged, so a filtered run can still return
    // true.
    if (t.value < 0) {
      std::printf("%-46s %12s %9s%-3s  not run\n", t.what, "-", "", "");
      continue;
    }
    const bool met = t.atMost ? t.value <= t.limit : t.value >= t.limit;
    allMet = allMet && met;
    std::printf("%-46s %9.3f %-2s %s %6.2f %-2s  %s\n", t.what, t.value, t.unit,
                t.atMost ? "<=" : ">=", t.limit, t.unit, met ? "met" : "NOT MET");
  }
  return allMet;
}

bool InitializeFigureRun(int argc, char** argv) {
  // Initialize keeps pointers into the arguments for the whole run.
  static std::vector<std::string> defaults = {
      "--benchmark_repetitions=9", "--benchmark_min_time=0.1",
      "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"};
  static std::vector<char*> args;
  args = {argv[0]};
  for (std::string& flag : defaults)
    args.push_back(flag.data());
  // The caller's flags follow the defaults, so a repeated flag takes the caller's value.
  for (int i = 1; i < argc; ++i)
    args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

}  // namespace tessavar::bench
