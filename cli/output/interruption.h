// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string_view>

namespace tessavar::cli {

// The signals that end the program, handled for its whole life once InstallSignalHandlers ran.
//
// A hang-up, Ctrl+C or a termination request (SIGHUP, SIGINT, SIGTERM) during a long job only
// sets a flag while an InterruptionWatch lives: the job polls it, stops within a moment and
// removes what it started. The handlers are installed without SA_RESTART, so that a read or a
// write blocked on a pipe, a FIFO or a terminal returns EINTR and the job sees the flag at once.
// A second one while the first is still pending, and one outside a watch (reading the inputs,
// a computation that cannot poll), end the process at once with exit status 130 and the one
// line set by SetInterruptedLine, after removing every registered temporary file. The signals
// nobody expects a program to finish its work after (SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,
// SIGUSR2, SIGXCPU) end the process at once as the signal's default action would, but first
// remove every registered temporary file too. A signal the parent ignores stays ignored, but
// for SIGINT and SIGTERM (a shell ignores those in background jobs). SIGXFSZ is ignored, so that a
// file beyond the shell's size limit is a write error (EFBIG) the program reports.
void InstallSignalHandlers();

// The line (ending in a newline) written to stderr when a signal ends the process at once with
// status 130; it is copied into a fixed buffer (cut to its size), since a handler may not
// allocate.
void SetInterruptedLine(const char* line);

class InterruptionWatch {
 public:
  InterruptionWatch();
  ~InterruptionWatch();
  InterruptionWatch(const InterruptionWatch&) = delete;
  InterruptionWatch& operator=(const InterruptionWatch&) = delete;

  static bool Interrupted();
};

// Thrown by a job that saw the flag and stopped; the program ends with ExitStatus::kInterrupted.
class Interrupted : public std::runtime_error {
 public:
  Interrupted() : std::runtime_error("interrupted; nothing was written") {}
  // For a job stopped after a part of its output went out.
  explicit Interrupted(const char* what) : std::runtime_error(what) {}
};

// Throws Interrupted when a signal asked to stop.
void ThrowIfInterrupted();

// Writes every byte to the descriptor, as a blocking write would, but stops when a signal asked a
// watched job to stop: the thread that caught it sends the writing thread a signal of no effect,
// so that a write held by a stalled pipe, a FIFO or a terminal on hold returns early (EINTR or
// a part written) and this throws Interrupted, whether or not a reader ever reads again. Returns
// 0, or the errno of a write that failed. One thread at a time writes (the table's sink is called
// by one thread at once).
int WriteAllUnlessStopped(int fd, std::string_view bytes);

// A temporary file the signal handlers remove before the process ends. Register returns a slot
// (-1 when every slot is taken: the file is then only removed by an orderly end).
int RegisterTemporaryFile(const char* path);
void UnregisterTemporaryFile(int slot);

}  // namespace tessavar::cli
