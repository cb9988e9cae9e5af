// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "calc/coil_system.h"
#include "ui/window_controls.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace tessavar {

// The kinds of control the main window is made of.
enum class ControlKind {
  kEdit,        // QLineEdit
  kLabel,       // QLabel
  kClickLabel,  // ClickableLabel: a label with a click handler
  kGroupBox,    // QGroupBox; it also makes the radio buttons in it one exclusive group
  kRadio,       // QRadioButton
  kButton,      // QPushButton
  kExitButton,  // QPushButton with the exit glyph left of its caption
  kImage,       // QLabel showing the explanatory picture
};

// One control of the window as designed, at 96 dpi. Labels are as wide as their caption and 13
// pixels high, so their rows leave width and height 0 (except the φ label, which has a size).
struct ControlDesign {
  ControlKind kind;
  QString name;
  QString parent;  // the group box that contains it; empty for the window itself
  QRect geometry;  // relative to the parent's top-left corner
  QString text;
  int tabOrder = -1;  // position among the parent's tab stops; -1 for none
  bool enabled = true;
  bool checked = false;
  QColor captionColor = {};  // group boxes with a coloured caption; their contents stay black
  // For an edit box: the labels that caption it, left to right (the row's label, or the three
  // labels of the angle). Screen readers take its name from them.
  QStringList captionLabels = {};
  // For a control of one coil (ea1LOW, the material boxes and buttons): that coil.
  std::optional<CoilIndex> coil = {};
};

// Every control of the main window, parents before their children.
const std::vector<ControlDesign>& MainWindowControls();

// An edit box as built, with the labels that caption it (captionLabels) and its coil.
struct CaptionedEdit {
  QLineEdit* edit;
  std::vector<QLabel*> labels;
  std::optional<CoilIndex> coil;
};

// What BuildControls created: the typed controls the handlers use, and every edit box with its
// captions.
struct BuiltControls {
  WindowControls controls;
  std::vector<CaptionedEdit> edits;  // in the order of the design
};

// Creates the controls of `design` on `window`: object names, geometry, texts, states and the tab
// chain. Radio buttons are checked last, after the focus rule of their group is in place, and
// before anyone can be listening to them. Every name the design refers to (parents, captions)
// and every control the handlers use is resolved here, once; a missing one is a defect of the
// design and raises std::logic_error.
BuiltControls BuildControls(QWidget* window, const std::vector<ControlDesign>& design);

}  // namespace tessavar
