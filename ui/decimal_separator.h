// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace tessavar {

// The decimal separator of the user's regional settings: the first character of the setting,
// or "." when there is none.
char32_t RegionalDecimalSeparator();

}  // namespace tessavar
