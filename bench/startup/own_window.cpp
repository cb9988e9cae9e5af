// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Start-up (c): the program's own start-up, step for step as in Tessavar_V10_Project.cpp, with
// the main window ending the event loop from its first paint.
#include <QApplication>

#include "first_paint.h"
#include "ui/Tessavar_V10.h"
#include "ui/application.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tessavar::SetUpApplication(app);
  tessavar::TfTessavar_V10 fTessavar_V10;
  tessavar::bench::QuitOnFirstPaint(fTessavar_V10);
  tessavar::ShowMainWindow(fTessavar_V10);
  const int code = app.exec();
  tessavar::bench::ReportFirstFrame();
  return code;
}
