// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/frame_centring.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tessavar {

namespace {

QRect CentredOn(const QRect& area, QSize size) {
  return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area);
}

// Waits for the window's first paint, centres its frame if it has one, and goes.
class FrameCentring : public QObject {
 public:
  explicit FrameCentring(QWidget& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->type() != QEvent::Paint) {
      return false;
    }
    const QRect frame = window_.frameGeometry();
    const QScreen* screen = window_.screen();
    if (frame.size() != window_.size() && screen != nullptr) {
      // For a top-level window, move() places the frame.
      window_.move(CentredOn(screen->availableGeometry(), frame.size()).topLeft());
    }
    window_.removeEventFilter(this);
    deleteLater();
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void CentreOnWorkArea(QWidget& window) {
  if (const QScreen* screen = window.screen()) {
    window.setGeometry(CentredOn(screen->availableGeometry(), window.size()));
  }
  window.installEventFilter(new FrameCentring(window));
}

}  // namespace tessavar
