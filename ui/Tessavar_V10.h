// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "calc/coil_system.h"
#include "ui/window_controls.h"

class QPushButton;
class QRadioButton;

namespace tessavar {

class ClickableLabel;

// The main window fTessavar_V10: every input and output of the program as text in its controls,
// the explanatory picture, the reference panels and the command buttons. Its controls are built
// from the tables of window_layout.cpp; the handlers below are its event handlers, each run
// through one guard that turns an exception into the application's error box.
class TfTessavar_V10 : public QWidget {
  Q_OBJECT

 public:
  // Told the name of each handler ("bCalcClick") and its control just before the handler runs,
  // inside the same guard. For tests and diagnostics; the program passes none.
  using HandlerObserver = std::function<void(const QString& handler, QObject* sender)>;

  explicit TfTessavar_V10(HandlerObserver observer = {}, QWidget* parent = nullptr);

  const WindowControls& controls() const { return controls_; }

  // Event handlers. Each receives the control that raised the event and does not use it.
  // The material radio buttons: run when the button becomes checked.
  void rbCuLOWClick(QObject* Sender);
  void rbAlLOWClick(QObject* Sender);
  void rbFeLOWClick(QObject* Sender);
  void rbCuCENTERClick(QObject* Sender);
  void rbAlCENTERClick(QObject* Sender);
  void rbFeCENTERClick(QObject* Sender);
  void rbCuHIGHClick(QObject* Sender);
  void rbAlHIGHClick(QObject* Sender);
  void rbFeHIGHClick(QObject* Sender);
  // The reference labels of resistivity, density and packing factor.
  void lRoeCuClick(QObject* Sender);
  void lRoeAlClick(QObject* Sender);
  void lRoeFeClick(QObject* Sender);
  void lRoCuClick(QObject* Sender);
  void lRoAlClick(QObject* Sender);
  void lRoFeClick(QObject* Sender);
  void lLambda01Click(QObject* Sender);
  void lLambda02Click(QObject* Sender);
  void lLambda03Click(QObject* Sender);
  // The contact labels.
  void lC01Click(QObject* Sender);
  void lC03Click(QObject* Sender);
  void lC04Click(QObject* Sender);
  // The kind of source: run when the radio button becomes checked.
  void rbUClick(QObject* Sender);
  void rbIClick(QObject* Sender);
  // The commands Calculate, Clear and Merritt.
  void bCalcClick(QObject* Sender);
  void bClearClick(QObject* Sender);
  void bMerritClick(QObject* Sender);

  using Handler = void (TfTessavar_V10::*)(QObject*);

  // Empties the result fields marked cleared in kResultFields; the hole widths b1 stay.
  void ClearResults();

  // The decimal separator of every conversion of the window: the first character of the
  // user's regional setting, read at start-up and again when the settings change.
  char32_t decimalSeparator() const { return separator_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // `number` as the window writes it: "." replaced by the separator in force.
  QString LocalNumber(QString number) const;
  void WriteMaterial(CoilIndex k, int material);
  void SelectMaterialEverywhere(int material);
  void WritePackingFactor(int preset);
  void WriteSourceCaptions(bool voltageSource);

  void ConnectHandlers();
  void Bind(QRadioButton* radio, Handler handler);
  void Bind(ClickableLabel* label, Handler handler);
  void Bind(QPushButton* button, Handler handler);
  // The one place where handlers run: an exception thrown by a handler ends it and is shown in
  // the application's error box; the window then goes on with the next event.
  void RunHandler(Handler handler, const QString& name, QObject* sender);

  WindowControls controls_;
  HandlerObserver observer_;
  // The one coil system model; every command fills it from the fields before using it.
  CoilSystem model_;
  char32_t separator_ = U'.';
};

}  // namespace tessavar
