// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

class QPushButton;

namespace tessavar {

// Gives a plain window the default button of a dialog. Installed on the window, it sees the
// Return/Enter key presses that no control took: an edit box or a radio button passes Enter on
// to its parents, while a push button with autoDefault set takes its own Enter and clicks
// itself. Such an unclaimed Enter clicks the default button. Escape is left alone.
class DefaultButtonFilter : public QObject {
 public:
  DefaultButtonFilter(QObject* window, QPushButton* defaultButton);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject* window_;
  QPointer<QPushButton> defaultButton_;
};

}  // namespace tessavar
