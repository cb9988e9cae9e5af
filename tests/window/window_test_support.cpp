// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "application.h"

namespace tessavar::testing {

void PrepareApplication() {
  static const bool done = [] {
    SetUpApplication(*qApp);
    return true;
  }();
  (void)done;
}

TfTessavar_V10::HandlerObserver HandlerLog::Observer() {
  return [this](const QString& handler, QObject* sender) {
    handlers.append(handler);
    senders.append(sender);
  };
}

void HandlerLog::Clear() {
  handlers.clear();
  senders.clear();
}

ObservedWindow::ObservedWindow() {
  PrepareApplication();
  window = std::make_unique<TfTessavar_V10>(log->Observer());
}

bool ObservedWindow::ShowAndActivate() {
  ShowMainWindow(*window);
  return QTest::qWaitForWindowActive(window.get());
}

QTimer* WatchForBox(SeenBox& seen, QObject* context) {
  auto* timer = new QTimer(context);
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, context, [&seen, timer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      return;
    }
    timer->stop();
    seen.shown = true;
    seen.modal = box->isModal();
    seen.title = box->windowTitle();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.buttonCount = int(box->buttons().size());
    seen.text = box->text();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  timer->start();
  return timer;
}

QMap<QString, QString> Snapshot(const QWidget& window) {
  QMap<QString, QString> state;
  for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
    state[edit->objectName()] = edit->text();
  }
  for (const QRadioButton* radio : window.findChildren<QRadioButton*>()) {
    state[radio->objectName()] = radio->isChecked() ? QStringLiteral("checked") : QString();
  }
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    state[label->objectName()] = label->text();
  }
  return state;
}

QStringList Changed(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
  QStringList changed;
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    if (before.value(it.key()) != it.value())
      changed << it.key();
  }
  return changed;
}

}  // namespace tessavar::testing
