// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Compiles one public header of one library, named by the build, with that library alone.
#include TESSAVAR_HEADER
