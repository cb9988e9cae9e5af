// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

class QPushButton;
class QWidget;

namespace tessavar {

// Gives a plain window the default button of a dialog. Installed on the window, it sees the
// Return/Enter key presses that no control took: an edit box or a radio button passes Enter on
// to its parents, while a push button with autoDefault set takes its own Enter and clicks
// itself. Such an unclaimed Enter clicks the default button. Escape is left alone.
//
// It also keeps the default button marked as default (drawn with the default frame, and so
// reported to a screen reader) while the focus is on any control of the window that is not a
// push button. A focused push button marks itself, being the one Enter clicks; the toolkit does
// the hand-over only inside a dialog, and there takes the mark from the default button when
// the focus leaves it, so it is given back here at every change of focus.
class DefaultButtonFilter : public QObject {
 public:
  DefaultButtonFilter(QWidget* window, QPushButton* defaultButton);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowFocus(QWidget* now);

  QWidget* window_;
  QPointer<QPushButton> defaultButton_;
};

}  // namespace tessavar
