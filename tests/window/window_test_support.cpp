#include "window_test_support.h"

#include <QApplication>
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

}  // namespace tessavar::testing
