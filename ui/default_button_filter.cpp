// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "default_button_filter.h"

#include <QKeyEvent>
#include <QPushButton>

namespace tessavar {

DefaultButtonFilter::DefaultButtonFilter(QObject* window, QPushButton* defaultButton)
    : QObject(window), window_(window), defaultButton_(defaultButton) {}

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
