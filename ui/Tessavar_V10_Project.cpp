// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Tessavar System: the program's entry point. Start-up: the application object, its title, the
// main window with every default text, then the message loop until the window is closed.
#include <QApplication>

#include "ui/Tessavar_V10.h"
#include "ui/application.h"

int main(int argc, char* argv[]) {
  // The program has no command line, and the toolkit would take options from it (-reverse
  // mirrors the window, -stylesheet reads a file, -style changes every control): it is given the
  // program's name alone. The environment (DISPLAY, QT_QPA_PLATFORM, ...) still reaches it.
  int toolkitArgc = argc > 0 ? 1 : 0;
  QApplication app(toolkitArgc, argv);
  tessavar::SetUpApplication(app);
  tessavar::TfTessavar_V10 fTessavar_V10;
  tessavar::ShowMainWindow(fTessavar_V10);
  return app.exec();
}
