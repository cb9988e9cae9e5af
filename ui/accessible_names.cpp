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

// Labels with no text are ignored, so captions must be filled in before this runs. A buddy link
// follows later caption changes, whereas a name set as text is a snapshot taken here.
void NameField(const CaptionedEdit& captioned) {
  QLineEdit& edit = *captioned.edit;
  std::vector<QLabel*> labels;
  for (QLabel* label : captioned.labels) {
    if (!label->text().isEmpty())
      labels.push_back(label);
  }
  if (labels.empty()) {
    throw std::logic_error("edit box " + edit.objectName().toStdString() + " has no caption");
  }
  // A lone per-coil label cannot be the buddy, since its raw "[INDEX]" would then be spoken
  // instead of the coil.
  if (labels.size() == 1 && !labels.front()->text().contains(IndexMark())) {
    labels.front()->setBuddy(&edit);
    return;
  }
  QString name;
  // Texts are joined in list order with nothing between them, so any spacing must come from the
  // captions themselves.
  for (const QLabel* label : labels) {
    name += label->text();
  }
  if (name.contains(IndexMark())) {
    if (!captioned.coil) {
      throw std::logic_error("edit box " + edit.objectName().toStdString() +
                             " has a per-coil caption but no coil");
    }
    name.replace(IndexMark(), QLatin1Char('[') + QString::fromLatin1(CoilName(*captioned.coil)) +
                                  QLatin1Char(']'));
  }
  edit.setAccessibleName(name);
}

// The three material boxes share one caption; the coil tells them apart.
void NameMaterialBox(QGroupBox& box, CoilIndex k) {
  // For coil LOW, the title "Материал провода:" loses its colon and becomes "Материал провода
  // [LOW]"; the visible title is unchanged.
  QString caption = box.title();
  if (caption.endsWith(QLatin1Char(':'))) {
    caption.chop(1);
  }
  box.setAccessibleName(caption + QStringLiteral(" [") + QString::fromLatin1(CoilName(k)) +
                        QLatin1Char(']'));
}

}  // namespace

void NameControlsForAccessibility(const BuiltControls& built) {
  for (const CaptionedEdit& captioned : built.edits) {
    // Tested first because NameField would throw for a field without a caption.
    if (captioned.edit == built.controls.eReady) {
      captioned.edit->setAccessibleName(QStringLiteral("Строка состояния"));
    } else {
      NameField(captioned);
    }
  }
  for (CoilIndex k : kCoils) {
    // Only the first button's parent is looked up; a missing parent also gives null and throws
    // below.
    auto* box = qobject_cast<QGroupBox*>(built.controls.material[k][0]->parentWidget());
    if (box == nullptr)
      throw std::logic_error("the material buttons of a coil lie outside a group box");
    NameMaterialBox(*box, k);
  }
}

}  // namespace tessavar
