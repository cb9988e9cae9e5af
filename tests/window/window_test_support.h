#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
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

}  // namespace tessavar::testing
