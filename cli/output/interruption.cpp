// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/output/interruption.h"

#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "cli/output/exit_status.h"

namespace tessavar::cli {

namespace {

volatile std::sig_atomic_t watching = 0;
volatile std::sig_atomic_t interrupted = 0;

// The handlers may only call async-signal-safe functions: the paths live in fixed buffers and a
// slot is marked used only after its path is complete.
constexpr int kSlots = 4;
char temporaryPaths[kSlots][PATH_MAX];
volatile std::sig_atomic_t slotUsed[kSlots] = {};

char interruptedLine[512] = "tessavar-calc: interrupted\n";
volatile std::sig_atomic_t interruptedLineLength = 27;

// The thread blocked in a write, if any (WriteAllUnlessStopped), and the signal that wakes it: a
// real-time one, which nothing else in the program sends, handled by a function that does nothing.
volatile std::sig_atomic_t blockedWriter = 0;
int nudgeSignal = 0;

extern "C" void OnNudge(int) {}

constexpr int kPolitelyStopped[] = {SIGHUP, SIGINT, SIGTERM};
constexpr int kEndedAtOnce[] = {SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU};

void RemoveTemporaryFiles() {
  for (int i = 0; i < kSlots; ++i) {
    if (slotUsed[i])
      unlink(temporaryPaths[i]);
  }
}

extern "C" void OnSignal(int signal) {
  const bool polite = signal == SIGHUP || signal == SIGINT || signal == SIGTERM;
  if (polite && watching && !interrupted) {
    interrupted = 1;
    const pid_t writer = blockedWriter;
    if (writer != 0 && writer != gettid())
      syscall(SYS_tgkill, getpid(), writer, nudgeSignal);
    return;
  }
  RemoveTemporaryFiles();
  if (polite) {
    // Nothing the run still holds needs an orderly end: the temporary files are gone and what
    // stdio buffers is no result. write and _exit are async-signal-safe.
    ssize_t written = write(STDERR_FILENO, interruptedLine, interruptedLineLength);
    (void)written;
    _exit(ExitCode(ExitStatus::kInterrupted));
  }
  // The default action, so that the parent sees the process ended by this signal; the signal
  // is blocked inside its handler and arrives as soon as the handler returns.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void Handle(int signal) {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  sigaction(signal, nullptr, &previous);
  // A signal ignored by whoever started the program stays ignored (nohup's SIGHUP, a SIGPIPE
  // that the parent wants seen as EPIPE), except Ctrl+C and a termination request: a shell
  // ignores those in its background jobs, yet `kill -INT` there means stop.
  if (previous.sa_handler != SIG_IGN || signal == SIGINT || signal == SIGTERM)
    sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  for (int signal : kPolitelyStopped)
    Handle(signal);
  for (int signal : kEndedAtOnce)
    Handle(signal);
  std::signal(SIGXFSZ, SIG_IGN);
  nudgeSignal = SIGRTMIN + 1;
  struct sigaction nudge {};
  nudge.sa_handler = OnNudge;
  sigemptyset(&nudge.sa_mask);
  sigaction(nudgeSignal, &nudge, nullptr);
}

int WriteAllUnlessStopped(int fd, std::string_view bytes) {
  blockedWriter = gettid();
  int error = 0;
  while (!bytes.empty()) {
    // A request seen here, before the write blocks, or after a write it cut short.
    if (watching && interrupted)
      break;
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) {
      error = errno;
      break;
    }
    if (written > 0)
      bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  blockedWriter = 0;
  if (error == 0 && !bytes.empty())
    throw Interrupted("interrupted");
  return error;
}

void SetInterruptedLine(const char* line) {
  interruptedLineLength = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const std::size_t length = std::min(std::strlen(line), sizeof interruptedLine - 1);
  std::memcpy(interruptedLine, line, length);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  interruptedLineLength = static_cast<std::sig_atomic_t>(length);
}

InterruptionWatch::InterruptionWatch() {
  interrupted = 0;
  watching = 1;
}

InterruptionWatch::~InterruptionWatch() {
  watching = 0;
}

bool InterruptionWatch::Interrupted() {
  return interrupted != 0;
}

void ThrowIfInterrupted() {
  if (InterruptionWatch::Interrupted())
    throw Interrupted();
}

int RegisterTemporaryFile(const char* path) {
  if (std::strlen(path) >= PATH_MAX)
    return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (!slotUsed[i]) {
      std::strcpy(temporaryPaths[i], path);
      std::atomic_signal_fence(std::memory_order_seq_cst);
      slotUsed[i] = 1;
      return i;
    }
  }
  return -1;
}

void UnregisterTemporaryFile(int slot) {
  if (slot >= 0 && slot < kSlots)
    slotUsed[slot] = 0;
}

}  // namespace tessavar::cli
