// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/interruption.h"

#include <csignal>

namespace tessavar::cli {

namespace {

// Turns SIGINT and SIGTERM into a flag to poll. The flag and the saved actions exist once per
// process, so watches must not overlap: a nested one would save OnInterrupt as the earlier action.
volatile std::sig_atomic_t interrupted = 0;
struct sigaction previousInt {};
struct sigaction previousTerm {};

extern "C" void OnInterrupt(int) {
  interrupted = 1;
}

}  // namespace

InterruptionWatch::InterruptionWatch() {
  // Cleared before the handlers go in, so a signal caught by them is not wiped out.
  interrupted = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

InterruptionWatch::~InterruptionWatch() {
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
}

bool InterruptionWatch::Interrupted() {
  return interrupted != 0;
}

}  // namespace tessavar::cli
