// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace tessavar {

// Whether the error box closes a message that ends in `last` with a full stop: every message
// but one that ends in a character at or below U+002E, the full stop itself among them. `last`
// may be the final code unit of the message in any encoding: every unit of a character beyond
// ASCII lies above U+002E in UTF-8 and UTF-16 alike.
constexpr bool ClosedWithFullStop(char32_t last) {
  return last > U'.';
}

}  // namespace tessavar
