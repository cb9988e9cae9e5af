// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace tessavar::cli {

// Ctrl+C during a long job: while an InterruptionWatch lives, SIGINT and SIGTERM only set a flag
// that the job polls between batches, so it can stop cleanly and remove what it started.
class InterruptionWatch {
 public:
  InterruptionWatch();
  ~InterruptionWatch();  // restores the signals' earlier actions
  InterruptionWatch(const InterruptionWatch&) = delete;
  InterruptionWatch& operator=(const InterruptionWatch&) = delete;

  static bool Interrupted();
};

}  // namespace tessavar::cli
