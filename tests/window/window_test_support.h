// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QLocale>
#include <QMap>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "commands/result_fields.h"
#include "default_texts.h"
#include "ui/Tessavar_V10.h"

namespace tessavar::testing {

// A UTF-8 literal (the tests' Russian texts) as a QString.
inline QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The result field of a row, in the order Calculate writes them (kResultFields).
inline const char* ResultName(int row) {
  return kResultFields[row].name.data();
}

// The text the window shows in a row after Calculate on its defaults, with `separator`.
inline QString DefaultResult(int row, QChar separator = QLatin1Char('.')) {
  return U(kDefaultCase.texts[row]).replace(QLatin1Char('.'), separator);
}

// The application-wide start-up steps the program takes before it creates its window (style),
// the "C" locale for the window's numbers whatever the process locale, and the box watcher
// (WatchForBox) of the test program: from this call on, any box a test did not ask for is closed
// and fails the running test at once with its text, instead of stalling the run in its modal loop
// until the toolkit's watchdog.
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
  // Shows it and waits until it is exposed: enough for tests that send their events to the
  // controls directly.
  bool ShowAndExpose();

  template <typename T = QWidget>
  T* Control(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
};

// The set-up of the tests that open a window for each test function: `locale` for the window's
// numbers ("C" unless a test of another separator asks for its own), and a new window, shown and
// exposed; nullptr when it is not exposed in time.
std::unique_ptr<ObservedWindow> OpenWindow(const QLocale& locale = QLocale::c());

// Every edit box's text, every radio button's check state and every label's caption, by object
// name: two snapshots show what a command changed.
QMap<QString, QString> Snapshot(const QWidget& window);

// The object names whose entries differ between two snapshots.
QStringList Changed(const QMap<QString, QString>& before, const QMap<QString, QString>& after);

// What an error box showed, read from the live box inside its modal loop.
struct SeenBox {
  bool shown = false;
  bool modal = false;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  int buttonCount = 0;
  QString text;
};

// Looks at the live box, inside its modal loop, before the watcher closes it.
using BoxInspector = std::function<void(QMessageBox& box)>;

// Expects one box during the running test function (and data row): the next box shown, while
// `context` lives, is read into `seen`, handed to `inspect` when one is given, and closed with
// its OK button. A box that never comes leaves `seen.shown` false. `seen`, and whatever `inspect`
// refers to, must outlive the test function or the box.
void WatchForBox(SeenBox& seen, QObject* context, BoxInspector inspect = {});

}  // namespace tessavar::testing
