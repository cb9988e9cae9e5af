// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace tessavar::cli {

// The messages of the faults that are no fault of the input, in the program's own words: the
// text of a library's exception (std::bad_alloc's, the JSON writer's, the parser's) says nothing
// a user can act on.
inline constexpr const char* kOutOfMemory =
    "not enough memory for this run; a smaller grid, list of points or field model needs less";
inline constexpr const char* kNoResources =
    "the system refused a thread or another resource the run needs; try again with more free "
    "memory";
inline constexpr const char* kInternalFault =
    "an unexpected fault of the program itself; nothing was written";

// What is wrong with a command line the parser refused, in one line of the program's words: the
// option that lacks its value, the argument not expected, the subcommand missing. The user's
// texts are echoed as EchoText shows them.
std::string ParseErrorMessage(const CLI::App& program, const CLI::ParseError& error);

}  // namespace tessavar::cli
