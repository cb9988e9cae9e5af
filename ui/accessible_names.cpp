#include "accessible_names.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "coil_system.h"
#include "window_controls.h"

namespace tessavar {

namespace {

// In every box a row's labels sit 8 pixels below the Top of the row's edit boxes.
constexpr int kLabelDrop = 8;

QString IndexMark() {
  return QStringLiteral("[INDEX]");
}

// The labels on the row of `edit`, left to right.
std::vector<QLabel*> RowLabels(const QLineEdit& edit) {
  std::vector<QLabel*> labels;
  for (QLabel* label : edit.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->y() == edit.y() + kLabelDrop && !label->text().isEmpty()) {
      labels.push_back(label);
    }
  }
  std::sort(labels.begin(), labels.end(),
            [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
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

void NameField(QLineEdit& edit) {
  const std::vector<QLabel*> labels = RowLabels(edit);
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

void NameControlsForAccessibility(QWidget& window, const WindowControls& controls) {
  for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
    if (edit == controls.eReady) {
      edit->setAccessibleName(QStringLiteral("Строка состояния"));
    } else {
      NameField(*edit);
    }
  }
  for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
    NameMaterialBox(*box);
  }
}

}  // namespace tessavar
