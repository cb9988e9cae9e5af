// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/default_button_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace tessavar {

DefaultButtonFilter::DefaultButtonFilter(QWidget* window, QPushButton* defaultButton)
    : QObject(window), window_(window), defaultButton_(defaultButton) {
  defaultButton->setDefault(true);
  // Emitted after the focus events, so after a push button has set or dropped its own mark.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* /*old*/, QWidget* now) { FollowFocus(now); });
}

void DefaultButtonFilter::FollowFocus(QWidget* now) {
  // The focus leaving the application (a box, another program) changes nothing.
  if (!defaultButton_ || now == nullptr || now->window() != window_) {
    return;
  }
  const auto* button = qobject_cast<QPushButton*>(now);
  defaultButton_->setDefault(button == nullptr || button == defaultButton_);
}

bool DefaultButtonFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::KeyPress) {
    return false;
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (!enter || mods != Qt::NoModifier || !defaultButton_ || !defaultButton_->isEnabled()) {
    return false;
  }
  defaultButton_->click();
  return true;
}

}  // namespace tessavar
