// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tessavar::bench {

// A console reporter that also keeps the time per iteration of every benchmark (the median when
// the run has repetitions), so that figures can be compared and checked against targets once
// the run is over.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Coloured output only on a terminal, so that a log file stays plain text.
  SummaryReporter();
  void ReportRuns(const std::vector<Run>& runs) override;

  // Wall-clock nanoseconds per iteration of `name`, or a negative value if it did not run.
  double Nanoseconds(const std::string& name) const;

 private:
  struct Figure {
    double nanoseconds = -1;
    bool fromMedian = false;
  };
  std::map<std::string, Figure> figures_;
};

// A target line of the summary: a measured figure against its limit.
struct Target {
  const char* what;
  double value;  // negative when the benchmark did not run
  double limit;
  bool atMost;  // the figure must be at most the limit (otherwise at least)
  const char* unit;
};

// Initializes Google Benchmark for a run of figures: repetitions in random order, so that every
// benchmark runs under the same load of a shared machine, and their medians. Flags given on the
// command line come later and win. Returns false after reporting a flag it does not know.
bool InitializeFigureRun(int argc, char** argv);

// Prints the targets as a table; returns whether every measured one is met.
bool PrintTargets(const std::vector<Target>& targets);

}  // namespace tessavar::bench
