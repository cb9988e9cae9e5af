// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tessavar::cli {

// A progress bar on stderr for a long job, with the rate and the time left at that rate: shown
// only when stderr is a terminal and the job has run for more than half a second, redrawn in
// place, and erased when the job ends.
class ProgressBar {
 public:
  explicit ProgressBar(std::int64_t total);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Show(std::int64_t done);

 private:
  std::int64_t total_;
  bool terminal_;
  bool shown_ = false;
  int lastPercent_ = -1;
  std::chrono::steady_clock::time_point start_;
};

// "1.5 M/s, 0:01:07 left": the rate of `done` items in `seconds` with a k, M or G prefix, and
// the time the rest takes at that rate; blanks of the same width before anything is done.
std::string RateAndTimeLeft(std::int64_t done, std::int64_t total, double seconds);

}  // namespace tessavar::cli
