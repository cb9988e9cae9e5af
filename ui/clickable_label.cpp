// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/clickable_label.h"

#include <QMouseEvent>

namespace tessavar {

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    event->accept();
    // Releasing elsewhere cancels the click, as it does for a button.
    if (rect().contains(event->position().toPoint())) {
      emit clicked();
    }
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tessavar
