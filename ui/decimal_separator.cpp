// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/decimal_separator.h"

#include <QLocale>

namespace tessavar {

char32_t RegionalDecimalSeparator() {
  // The default locale is the system's (the user's regional settings) unless the application
  // sets another; no part of the program does.
  const QList<uint> point = QLocale().decimalPoint().toUcs4();
  return point.isEmpty() || point.front() == 0 ? U'.' : static_cast<char32_t>(point.front());
}

}  // namespace tessavar
