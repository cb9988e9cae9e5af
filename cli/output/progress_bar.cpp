// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace tessavar::cli {

namespace {

// Redraws a single terminal line with a carriage return whenever the whole percentage changes.
// Show drops the calls that need no drawing, and RateAndTimeLeft pads its text so that a shorter
// one covers a longer one. The destructor blanks the line if anything was drawn.
constexpr int kWidth = 40;
constexpr std::size_t kRateWidth = 28;
constexpr auto kQuietStart = std::chrono::milliseconds(500);

}  // namespace

ProgressBar::ProgressBar(std::int64_t total)
    : total_(total),
      terminal_(isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() {
  // A line with a 28-column tail takes 76 columns; these 84 blanks cover it.
  if (shown_)
    std::fprintf(stderr, "\r%*s\r", kWidth + 8 + static_cast<int>(kRateWidth) + 8, "");
}

void ProgressBar::Show(std::int64_t done) {
  if (!terminal_ || total_ <= 0)
    return;
  const auto now = std::chrono::steady_clock::now();
  // Returns before lastPercent_ is set, so the first call after the quiet start draws even at an
  // unchanged percentage.
  if (!shown_ && now - start_ < kQuietStart)
    return;
  const int percent = static_cast<int>(done * 100 / total_);
  if (percent == lastPercent_)
    return;
  lastPercent_ = percent;
  shown_ = true;
  // Rounds down: 37 percent fills 14 of 40 cells. A percentage above 100 would make the count of
  // dashes negative.
  const int filled = percent * kWidth / 100;
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '-');
  const double seconds = std::chrono::duration<double>(now - start_).count();
  std::fprintf(stderr, "\r[%s] %3d%% %s", bar.c_str(), percent,
               RateAndTimeLeft(done, total_, seconds).c_str());
  std::fflush(stderr);
}

std::string RateAndTimeLeft(std::int64_t done, std::int64_t total, double seconds) {
  if (done <= 0 || seconds <= 0)
    return std::string(kRateWidth, ' ');
  const double rate = done / seconds;
  const double left = (total - done) / rate;
  const char* prefix = "";
  double shown = rate;
  // 2500000 becomes 2500 k, then 2.5 M.
  for (const char* p : {"k", "M", "G"}) {
    if (shown < 1000)
      break;
    shown /= 1000;
    prefix = p;
  }
  // Minutes and seconds up to an hour and more: the estimate is rough, the width fixed.
  const long wholeSeconds = static_cast<long>(std::min(left, 359999.0) + 0.5);
  char text[64];
  std::snprintf(text, sizeof text, "%5.1f %s/s, %ld:%02ld:%02ld left", shown, prefix,
                wholeSeconds / 3600, wholeSeconds / 60 % 60, wholeSeconds % 60);
  std::string out = text;
  out.resize(std::max<std::size_t>(out.size(), kRateWidth), ' ');
  return out;
}

}  // namespace tessavar::cli
