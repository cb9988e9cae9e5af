// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "Tessavar_V10.h"

namespace tessavar::testing {

// The application-wide start-up steps the program takes before it creates its window (style).
void PrepareApplication();

// Records every handler the window's dispatcher runs, with the control that raised it.
struct HandlerLog {
  QStringList handlers;
  QList<QObject*> senders;

  TfTessavar_V10::HandlerObserver Observer();
  void Clear();
};

// A window built the way the program builds it, observed from its construction on.
struct ObservedWindow {
  std::shared_ptr<HandlerLog> log = std::make_shared<HandlerLog>();
  std::unique_ptr<TfTessavar_V10> window;

  ObservedWindow();
  // Shows it as the program does and waits until it is the active window.
  bool ShowAndActivate();

  template <typename T = QWidget>
  T* Control(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
};

// Every edit box's text, every radio button's check state and every label's caption, by object
// name: two snapshots show what a command changed.
QMap<QString, QString> Snapshot(const QWidget& window);

// The object names whose entries differ between two snapshots.
QStringList Changed(const QMap<QString, QString>& before, const QMap<QString, QString>& after);

// What an error box showed, read from the live box by a timer inside its modal loop.
struct SeenBox {
  bool shown = false;
  bool modal = false;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  int buttonCount = 0;
  QString text;
};

// Reads the active modal message box and presses its OK button. The timer repeats until a box
// appears, so a box that is not there fails the test instead of hanging it.
QTimer* WatchForBox(SeenBox& seen, QObject* context);

}  // namespace tessavar::testing
