// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>

#include "calc/coil_system.h"
#include "commands/input_fields.h"
#include "commands/result_fields.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tessavar {

// The material radio buttons of one coil, in the order copper, aluminium, iron.
using MaterialButtons = std::array<QRadioButton*, 3>;

// Typed pointers to the controls the commands work with, resolved once from the object names of
// the window's controls. The window owns the controls; these only point at them.
struct WindowControls {
  // The input fields in the order Calculate reads them (kInputFields).
  std::array<QLineEdit*, kInputCount> inputs{};
  // The result fields in the order a successful Calculate writes them (kResultFields).
  std::array<QLineEdit*, kResultRowCount> results{};

  // The fields the reference panels fill.
  PerCoil<QLineEdit*> Lambda, Roe, Ro;
  PerCoil<MaterialButtons> material;  // rbCuLOW, rbAlLOW, rbFeLOW, ...

  QRadioButton* rbU = nullptr;
  QRadioButton* rbI = nullptr;
  QLabel* lSource1 = nullptr;
  QLabel* lSource2 = nullptr;

  QLineEdit* eReady = nullptr;  // the status line

  QPushButton* bCalc = nullptr;
  QPushButton* bClear = nullptr;
  QPushButton* bMerrit = nullptr;
  QPushButton* bbExit = nullptr;
};

// Looks every control up by its object name under `window`; a missing one is a defect of the
// window's design and raises std::logic_error.
WindowControls ResolveControls(const QWidget& window);

}  // namespace tessavar
