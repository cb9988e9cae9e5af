// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>

#include "ui/application.h"

namespace tessavar::testing {

namespace {

// The test function and data row running now: an expected box belongs to the one that asked.
QString RunningTest() {
  return QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/') +
         QString::fromLatin1(QTest::currentDataTag());
}

SeenBox Read(const QDialog& dialog) {
  SeenBox seen;
  seen.shown = true;
  seen.modal = dialog.isModal();
  seen.title = dialog.windowTitle();
  if (const auto* box = qobject_cast<const QMessageBox*>(&dialog)) {
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.buttonCount = int(box->buttons().size());
    seen.text = box->text();
  }
  return seen;
}

// Sees every dialog the application shows, through an event filter on the application. The
// dialog is read and closed from a queued call, which runs inside its own modal loop: closed
// from the show event itself, before exec() has entered that loop, it would leave exec()
// waiting for ever.
class BoxWatcher : public QObject {
 public:
  static BoxWatcher& Instance() {
    static BoxWatcher* watcher = [] {
      auto* created = new BoxWatcher(qApp);
      qApp->installEventFilter(created);
      return created;
    }();
    return *watcher;
  }

  void Expect(SeenBox& seen, QObject* context, BoxInspector inspect) {
    seen = SeenBox{};
    expected_ = &seen;
    context_ = context;
    expectedIn_ = RunningTest();
    inspect_ = std::move(inspect);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (dialog != nullptr && dialog->isWindow()) {
        QMetaObject::invokeMethod(
            this, [this, dialog = QPointer<QDialog>(dialog)] { Handle(dialog); },
            Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  using QObject::QObject;

  void Handle(QDialog* dialog) {
    if (dialog == nullptr || !dialog->isVisible())
      return;
    const SeenBox seen = Read(*dialog);
    const bool expected =
        expected_ != nullptr && !context_.isNull() && expectedIn_ == RunningTest();
    BoxInspector inspect = std::move(inspect_);
    if (expected) {
      *expected_ = seen;
      auto* box = qobject_cast<QMessageBox*>(dialog);
      if (inspect && box != nullptr)
        inspect(*box);
    }
    expected_ = nullptr;
    Close(*dialog);
    if (!expected) {
      const QString what =
          QStringLiteral("an unexpected box appeared: '%1' ('%2')")
              .arg(seen.text.isEmpty() ? dialog->objectName() : seen.text, seen.title);
      QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    }
  }

  static void Close(QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box != nullptr && box->button(QMessageBox::Ok) != nullptr)
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    else
      dialog.reject();
  }

  SeenBox* expected_ = nullptr;
  BoxInspector inspect_;
  QPointer<QObject> context_;
  QString expectedIn_;
};

}  // namespace

void PrepareApplication() {
  static const bool done = [] {
    // The window writes and reads numbers with the separator of the regional settings. The
    // tests' tables are written with ".", whatever the process was started under; a test of
    // another separator sets its own locale.
    QLocale::setDefault(QLocale::c());
    SetUpApplication(*qApp);
    BoxWatcher::Instance();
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

bool ObservedWindow::ShowAndExpose() {
  window->show();
  return QTest::qWaitForWindowExposed(window.get());
}

std::unique_ptr<ObservedWindow> OpenWindow(const QLocale& locale) {
  QLocale::setDefault(locale);
  auto opened = std::make_unique<ObservedWindow>();
  if (!opened->ShowAndExpose())
    return nullptr;
  return opened;
}

void WatchForBox(SeenBox& seen, QObject* context, BoxInspector inspect) {
  PrepareApplication();
  BoxWatcher::Instance().Expect(seen, context, std::move(inspect));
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
