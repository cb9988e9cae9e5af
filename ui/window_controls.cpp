// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/window_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace tessavar {

namespace {

template <typename T>
T* Find(const QWidget& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  if (control == nullptr) {
    throw std::logic_error("the main window has no control " + name.toStdString());
  }
  return control;
}

QString Latin1(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString PerCoilName(const char* prefix, CoilIndex k) {
  return QString::fromLatin1(prefix) + QString::fromLatin1(CoilName(k));
}

PerCoil<QLineEdit*> FindPerCoil(const QWidget& window, const char* prefix) {
  PerCoil<QLineEdit*> fields;
  for (CoilIndex k : kCoils) {
    fields[k] = Find<QLineEdit>(window, PerCoilName(prefix, k));
  }
  return fields;
}

}  // namespace

WindowControls ResolveControls(const QWidget& window) {
  WindowControls c;
  for (int i = 0; i < kInputCount; ++i) {
    c.inputs[i] =
        Find<QLineEdit>(window, QString::fromStdString(InputObjectName(kReadingOrder[i])));
  }
  for (const ResultField& field : kResultFields) {
    c.results[field.row] = Find<QLineEdit>(window, Latin1(field.name));
  }

  c.Lambda = FindPerCoil(window, "eLambda");
  c.Roe = FindPerCoil(window, "eRoe");
  c.Ro = FindPerCoil(window, "eRo");
  for (CoilIndex k : kCoils) {
    c.material[k] = {Find<QRadioButton>(window, PerCoilName("rbCu", k)),
                     Find<QRadioButton>(window, PerCoilName("rbAl", k)),
                     Find<QRadioButton>(window, PerCoilName("rbFe", k))};
  }

  c.rbU = Find<QRadioButton>(window, QStringLiteral("rbU"));
  c.rbI = Find<QRadioButton>(window, QStringLiteral("rbI"));
  c.lSource1 = Find<QLabel>(window, QStringLiteral("lSource1"));
  c.lSource2 = Find<QLabel>(window, QStringLiteral("lSource2"));
  c.eReady = Find<QLineEdit>(window, QStringLiteral("eReady"));

  c.bCalc = Find<QPushButton>(window, QStringLiteral("bCalc"));
  c.bClear = Find<QPushButton>(window, QStringLiteral("bClear"));
  c.bMerrit = Find<QPushButton>(window, QStringLiteral("bMerrit"));
  c.bbExit = Find<QPushButton>(window, QStringLiteral("bbExit"));
  return c;
}

}  // namespace tessavar
