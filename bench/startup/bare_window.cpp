// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Start-up floor (a): the toolkit with one window holding one label.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  QLabel label(QStringLiteral("Tessavar System V1.0"), &window);
  label.move(16, 16);
  tessavar::bench::QuitOnFirstPaint(window);
  window.show();
  const int code = app.exec();
  tessavar::bench::ReportFirstFrame();
  return code;
}
