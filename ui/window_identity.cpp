// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/window_identity.h"

namespace tessavar {

// Supplies the fixed title, caption and font of the main window, each built anew on every call.
QString ApplicationTitle() {
  return QStringLiteral(
      "Программа расчета системы трех соосных прямоугольных катушек Tessavar_System V1.0");
}

QString WindowCaption() {
  return QStringLiteral("Tessavar System V1.0");
}

QFont WindowFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  // Steers Qt to another sans font where the named family is not installed.
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

}  // namespace tessavar
