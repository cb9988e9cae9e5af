// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace tessavar::cli {

// Opens /dev/null, read-only, on each of the descriptors 0, 1 and 2 that is closed, so that no
// file the program opens later takes a standard stream's number: a closed stdout stays a stream
// every write fails on (EBADF), and its failure is reported, not written into another file.
void GuardStandardStreams();

// Writes the bytes to stdout; throws OutputError when that fails.
void WriteStandardOutput(std::string_view bytes);

// Flushes stdout and throws OutputError when it, or any write before it, failed (a full disk,
// /dev/full, a closed stdout). Every subcommand that prints its result calls it when done.
void FinishStandardOutput();

}  // namespace tessavar::cli
