// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/progress_bar.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace tessavar::cli {

namespace {

constexpr int kWidth = 40;
constexpr auto kQuietStart = std::chrono::milliseconds(500);

}  // namespace

ProgressBar::ProgressBar(std::int64_t total)
    : total_(total),
      terminal_(isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() {
  // The bar takes 47 columns: 40 cells, two brackets, a space and four for "100%". 48 blanks cover
  // it, and the last return leaves the cursor at the line's start.
  if (shown_)
    std::fprintf(stderr, "\r%*s\r", kWidth + 8, "");
}

void ProgressBar::Show(std::int64_t done) {
  if (!terminal_ || total_ <= 0)
    return;
  // Only the first drawing waits, so a run shorter than this shows nothing.
  if (!shown_ && std::chrono::steady_clock::now() - start_ < kQuietStart)
    return;
  // `done` must stay within 0 to the total, or a length below turns negative. 1 of 3 gives 33%,
  // then 33 * 40 / 100 = 13 filled cells and 27 dashes.
  const int percent = static_cast<int>(done * 100 / total_);
  if (percent == lastPercent_)
    return;
  lastPercent_ = percent;
  shown_ = true;
  const int filled = percent * kWidth / 100;
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '-');
  std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), percent);
  std::fflush(stderr);
}

}  // namespace tessavar::cli
