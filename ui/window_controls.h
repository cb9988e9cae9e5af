// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QHash>
#include <QString>
#include <array>

#include "calc/coil_system.h"
#include "commands/edit_box.h"
#include "commands/input_fields.h"
#include "commands/result_fields.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tessavar {

class ClickableLabel;

// The material radio buttons of one coil, in the order of kWireMaterials.
using MaterialButtons = std::array<QRadioButton*, 3>;

// Typed pointers to the controls the handlers work with, resolved once when the controls are
// built. The window owns the controls; these only point at them.
struct WindowControls {
  // The input fields in the order Calculate reads them (kInputFields).
  std::array<QLineEdit*, kInputCount> inputs{};
  // The result fields in the order a successful Calculate writes them (kResultFields).
  std::array<QLineEdit*, kResultRowCount> results{};

  // The fields the reference panels fill.
  PerCoil<QLineEdit*> Lambda, Roe, Ro;
  PerCoil<MaterialButtons> material;  // rbCuLOW, rbAlLOW, rbFeLOW, ...

  // The reference labels: resistivity and density of each stock material (in the order of
  // kWireMaterials), and the three packing factors.
  std::array<ClickableLabel*, 3> resistivityLabels{};  // lRoeCu, lRoeAl, lRoeFe
  std::array<ClickableLabel*, 3> densityLabels{};      // lRoCu, lRoAl, lRoFe
  std::array<ClickableLabel*, 3> packingLabels{};      // lLambda01, lLambda02, lLambda03
  // The contact labels that answer a click: the name, the e-mail and the web address.
  ClickableLabel* lC01 = nullptr;
  ClickableLabel* lC03 = nullptr;
  ClickableLabel* lC04 = nullptr;

  QRadioButton* rbU = nullptr;
  QRadioButton* rbI = nullptr;
  QLabel* lSource1 = nullptr;
  QLabel* lSource2 = nullptr;

  QLineEdit* eReady = nullptr;  // the status line

  QPushButton* bCalc = nullptr;
  QPushButton* bClear = nullptr;
  QPushButton* bMerrit = nullptr;
  QPushButton* bbExit = nullptr;

  // The edit box a command names: an input or a result field.
  QLineEdit* box(EditBox b) const;
};

// Takes every control the handlers use from `built`, the controls just created by their object
// names; a missing one, or one of another kind, is a defect of the window's design and raises
// std::logic_error.
WindowControls ResolveControls(const QHash<QString, QWidget*>& built);

}  // namespace tessavar
