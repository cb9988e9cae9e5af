#pragma once

#include <array>

#include "coil_system.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tessavar {

// Three controls of one kind, one per coil, indexed by CoilIndex (LOW, CENTER, HIGH).
template <typename T>
struct PerCoil {
  std::array<T, 3> items{};

  T& operator[](CoilIndex k) { return items[static_cast<int>(k) + 1]; }
  const T& operator[](CoilIndex k) const { return items[static_cast<int>(k) + 1]; }
};

// The material radio buttons of one coil, in the order copper, aluminium, iron.
using MaterialButtons = std::array<QRadioButton*, 3>;

// Typed pointers to the controls the commands work with, resolved once from the object names of
// the window's controls. The window owns the controls; these only point at them.
struct WindowControls {
  // The coil grid, one field per coil.
  PerCoil<QLineEdit*> a1, a2, b1, b2, H, D, Lambda, z, Roe, Ro;
  PerCoil<MaterialButtons> material;  // rbCuLOW, rbAlLOW, rbFeLOW, ...

  // The 27 coil fields in the order Calculate reads them: a1 of LOW, CENTER, HIGH, then a2, b2,
  // H, D, Lambda, z, Roe, Ro. After them Calculate reads eSource1 (into U while rbU is checked,
  // then into I while rbI is checked) and ex, ey, ez.
  std::array<QLineEdit*, 27> coilInputs{};

  QRadioButton* rbU = nullptr;
  QRadioButton* rbI = nullptr;
  QLineEdit* eSource1 = nullptr;
  QLabel* lSource1 = nullptr;
  QLineEdit* ex = nullptr;
  QLineEdit* ey = nullptr;
  QLineEdit* ez = nullptr;

  // The 20 result fields in the order a successful Calculate writes them: eb1LOW, eb1CENTER,
  // eb1HIGH, eNLOW, eNCENTER, eNHIGH, eR, eSource2, ejLOW, ejCENTER, ejHIGH, eP, eB0, eK0,
  // eBSystemX, eBSystemY, eBSystemZ, eBmod, eFi0, em.
  std::array<QLineEdit*, 20> results{};
  // The 17 fields that ClearResults empties, in its order: the results without the b1 fields.
  std::array<QLineEdit*, 17> clearedSet{};
  QLineEdit* eSource2 = nullptr;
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
