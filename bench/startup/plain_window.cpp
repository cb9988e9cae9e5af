// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Start-up floor (b): a window of plain toolkit widgets with the same kinds, names, texts,
// positions and states as the main window's controls, but no art, no style, no font, no
// handlers and no logic. The table is generated at build time from the main window's design.
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "first_paint.h"
#include "plain_window_controls.h"

namespace {

QWidget* Create(const tessavar::bench::PlainControl& c, QWidget* parent) {
  const QString text = QString::fromUtf8(c.text);
  switch (c.kind) {
    case 'e':
      return new QLineEdit(text, parent);
    case 'l':
      return new QLabel(text, parent);
    case 'g':
      return new QGroupBox(text, parent);
    case 'r': {
      auto* radio = new QRadioButton(text, parent);
      radio->setChecked(c.checked);
      return radio;
    }
    default:
      return new QPushButton(text, parent);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tessavar System V1.0"));
  window.setFixedSize(tessavar::bench::kPlainWindowSize[0], tessavar::bench::kPlainWindowSize[1]);
  QHash<QString, QWidget*> byName;
  for (const tessavar::bench::PlainControl& c : tessavar::bench::kPlainControls) {
    const QString parentName = QString::fromUtf8(c.parent);
    QWidget* parent = parentName.isEmpty() ? &window : byName.value(parentName);
    QWidget* widget = Create(c, parent);
    widget->setObjectName(QString::fromUtf8(c.name));
    if (c.width == 0 && c.height == 0) {
      widget->move(c.left, c.top);
      widget->adjustSize();
    } else {
      widget->setGeometry(c.left, c.top, c.width, c.height);
    }
    widget->setEnabled(c.enabled);
    byName.insert(widget->objectName(), widget);
  }
  tessavar::bench::QuitOnFirstPaint(window);
  window.show();
  const int code = app.exec();
  tessavar::bench::ReportFirstFrame();
  return code;
}
