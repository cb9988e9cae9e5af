// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace tessavar::analysis {

// A point relative to the system centre, m.
struct Point {
  long double x = 0;
  long double y = 0;
  long double z = 0;
};

}  // namespace tessavar::analysis
