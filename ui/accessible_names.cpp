// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/accessible_names.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <stdexcept>
#include <vector>

#include "calc/coil_system.h"
#include "ui/window_controls.h"
#include "ui/window_layout.h"

namespace tessavar {

namespace {

QString IndexMark() {
  return QStringLiteral("[INDEX]");
}

// The labels that caption `row`'s edit box in the window's design, left to right.
std::vector<QLabel*> CaptionLabels(const QWidget& window, const ControlDesign& row) {
  std::vector<QLabel*> labels;
  for (const QString& name : row.captionLabels) {
    QLabel* label = window.findChild<QLabel*>(name);
    if (label == nullptr) {
      throw std::logic_error("edit box " + row.name.toStdString() + " has no label " +
                             name.toStdString());
    }
    if (!label->text().isEmpty())
      labels.push_back(label);
  }
  return labels;
}

// The coil of a per-coil control, from the end of its name (ea1LOW, rbCuHIGH); empty for a
// control of the whole system.
QString CoilOf(const QObject& control) {
  for (CoilIndex k : kCoils) {
    const QString coil = QString::fromLatin1(CoilName(k));
    if (control.objectName().endsWith(coil)) {
      return coil;
    }
  }
  return {};
}

void NameField(QLineEdit& edit, const std::vector<QLabel*>& labels) {
  if (labels.empty()) {
    throw std::logic_error("edit box " + edit.objectName().toStdString() + " has no caption");
  }
  if (labels.size() == 1 && !labels.front()->text().contains(IndexMark())) {
    labels.front()->setBuddy(&edit);
    return;
  }
  QString name;
  for (const QLabel* label : labels) {
    name += label->text();
  }
  if (name.contains(IndexMark())) {
    const QString coil = CoilOf(edit);
    if (coil.isEmpty()) {
      throw std::logic_error("edit box " + edit.objectName().toStdString() +
                             " has a per-coil caption but no coil");
    }
    name.replace(IndexMark(), QLatin1Char('[') + coil + QLatin1Char(']'));
  }
  edit.setAccessibleName(name);
}

// The three material boxes share one caption; the coil of their radio buttons tells them apart.
void NameMaterialBox(QGroupBox& box) {
  const auto buttons = box.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  if (buttons.isEmpty()) {
    return;
  }
  const QString coil = CoilOf(*buttons.front());
  if (coil.isEmpty()) {
    return;
  }
  QString caption = box.title();
  if (caption.endsWith(QLatin1Char(':'))) {
    caption.chop(1);
  }
  box.setAccessibleName(caption + QStringLiteral(" [") + coil + QLatin1Char(']'));
}

}  // namespace

void NameControlsForAccessibility(QWidget& window, const std::vector<ControlDesign>& design,
                                  const WindowControls& controls) {
  for (const ControlDesign& row : design) {
    if (row.kind != ControlKind::kEdit)
      continue;
    auto* edit = window.findChild<QLineEdit*>(row.name);
    if (edit == controls.eReady) {
      edit->setAccessibleName(QStringLiteral("Строка состояния"));
    } else {
      NameField(*edit, CaptionLabels(window, row));
    }
  }
  for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
    NameMaterialBox(*box);
  }
}

}  // namespace tessavar
