// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Tessavar System: the program's entry point. Start-up: the application object, its title, the
// main window with every default text, then the message loop until the window is closed.
#include <QApplication>

#include "Tessavar_V10.h"
#include "application.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tessavar::SetUpApplication(app);
  tessavar::TfTessavar_V10 fTessavar_V10;
  tessavar::ShowMainWindow(fTessavar_V10);
  return app.exec();
}
