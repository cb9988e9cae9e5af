// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/error_box.h"

#include <QMessageBox>

#include "commands/error_text.h"
#include "ui/window_identity.h"

namespace tessavar {

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && ClosedWithFullStop(message.back().unicode())) {
    return message + QLatin1Char('.');
  }
  return message;
}

void ShowErrorBox(QWidget* parent, const QString& message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message), QMessageBox::Ok,
                  parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  // The message may echo what the user typed; left to guess, the box would take "<b>12</b>"
  // or "1&lt;2" for markup and show something else than the field holds.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace tessavar
