// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/Tessavar_V10.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <exception>
#include <vector>

#include "ui/accessible_names.h"
#include "ui/art_resources.h"
#include "ui/clickable_label.h"
#include "ui/decimal_separator.h"
#include "ui/default_button_filter.h"
#include "ui/error_box.h"
#include "ui/window_identity.h"
#include "ui/window_layout.h"

namespace tessavar {

namespace {

using W = TfTessavar_V10;

// The handlers of the material radio buttons, per coil in the order of kWireMaterials.
const PerCoil<std::array<W::Handler, 3>> kMaterialHandlers = {{{
    {&W::rbCuLOWClick, &W::rbAlLOWClick, &W::rbFeLOWClick},
    {&W::rbCuCENTERClick, &W::rbAlCENTERClick, &W::rbFeCENTERClick},
    {&W::rbCuHIGHClick, &W::rbAlHIGHClick, &W::rbFeHIGHClick},
}}};
// The handlers of the reference labels, in the order of their panels.
const std::array<W::Handler, 3> kResistivityHandlers = {&W::lRoeCuClick, &W::lRoeAlClick,
                                                        &W::lRoeFeClick};
const std::array<W::Handler, 3> kDensityHandlers = {&W::lRoCuClick, &W::lRoAlClick, &W::lRoFeClick};
const std::array<W::Handler, 3> kPackingHandlers = {&W::lLambda01Click, &W::lLambda02Click,
                                                    &W::lLambda03Click};

// The edit boxes whose default texts are numbers: every input field and the hole widths.
std::vector<QLineEdit*> NumericDefaults(const WindowControls& c) {
  std::vector<QLineEdit*> fields(c.inputs.begin(), c.inputs.end());
  for (ResultRow row : {kRowB1Low, kRowB1Center, kRowB1High})
    fields.push_back(c.results[row]);
  return fields;
}

// A handler is named after its control followed by "Click": "bCalcClick".
QString HandlerName(const QObject& control) {
  return control.objectName() + QStringLiteral("Click");
}

}  // namespace

// A fixed-size window: title, system menu, minimize and close, but no maximize box, which a
// window manager would otherwise offer from the default hints.
TfTessavar_V10::TfTessavar_V10(HandlerObserver observer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      observer_(std::move(observer)) {
  setObjectName(QStringLiteral("fTessavar_V10"));
  setWindowTitle(WindowCaption());
  setWindowIcon(ApplicationIcon());
  // The font comes first: the labels take their width from it.
  setFont(WindowFont());
  QPalette background = palette();
  background.setColor(QPalette::Window, background.color(QPalette::Button));
  setPalette(background);
  setAutoFillBackground(true);
  setFixedSize(1012, 740);

  const BuiltControls built = BuildControls(this, MainWindowControls());
  controls_ = built.controls;
  NameControlsForAccessibility(built);
  // The numbers the window starts with are written with the separator in force, so that its
  // own parser accepts them.
  separator_ = RegionalDecimalSeparator();
  for (QLineEdit* field : NumericDefaults(controls_)) {
    field->setText(LocalNumber(field->text()));
  }

  // The Exit button has no handler of its own: it closes the window, which ends the program.
  connect(controls_.bbExit, &QPushButton::clicked, this, &QWidget::close);
  installEventFilter(new DefaultButtonFilter(this, controls_.bCalc));
  // Last, so that nothing set while building the window (the four initial checks) reaches a
  // handler.
  ConnectHandlers();
}

// A radio handler runs when its button goes from unchecked to checked, however that happens
// (mouse, keyboard or a command), and never for a button already checked.
void TfTessavar_V10::Bind(QRadioButton* radio, Handler handler) {
  const QString name = HandlerName(*radio);
  connect(radio, &QRadioButton::toggled, this, [=, this](bool checked) {
    if (checked) {
      RunHandler(handler, name, radio);
    }
  });
}

void TfTessavar_V10::Bind(ClickableLabel* label, Handler handler) {
  const QString name = HandlerName(*label);
  connect(label, &ClickableLabel::clicked, this, [=, this] { RunHandler(handler, name, label); });
}

void TfTessavar_V10::Bind(QPushButton* button, Handler handler) {
  const QString name = HandlerName(*button);
  connect(button, &QPushButton::clicked, this, [=, this] { RunHandler(handler, name, button); });
}

void TfTessavar_V10::ConnectHandlers() {
  const WindowControls& c = controls_;
  for (CoilIndex k : kCoils) {
    for (int m = 0; m < 3; ++m)
      Bind(c.material[k][m], kMaterialHandlers[k][m]);
  }
  for (int i = 0; i < 3; ++i) {
    Bind(c.resistivityLabels[i], kResistivityHandlers[i]);
    Bind(c.densityLabels[i], kDensityHandlers[i]);
    Bind(c.packingLabels[i], kPackingHandlers[i]);
  }
  Bind(c.lC01, &W::lC01Click);
  Bind(c.lC03, &W::lC03Click);
  Bind(c.lC04, &W::lC04Click);
  Bind(c.rbU, &W::rbUClick);
  Bind(c.rbI, &W::rbIClick);
  Bind(c.bCalc, &W::bCalcClick);
  Bind(c.bClear, &W::bClearClick);
  Bind(c.bMerrit, &W::bMerritClick);
}

void TfTessavar_V10::changeEvent(QEvent* event) {
  // The system announces a change of the regional settings; texts already in the fields stay
  // as they are, the next conversion uses the new separator.
  if (event->type() == QEvent::LocaleChange) {
    separator_ = RegionalDecimalSeparator();
  }
  QWidget::changeEvent(event);
}

QString TfTessavar_V10::LocalNumber(QString number) const {
  if (separator_ != U'.') {
    const char32_t separator[] = {separator_};
    number.replace(QLatin1Char('.'), QString::fromUcs4(separator, 1));
  }
  return number;
}

void TfTessavar_V10::RunHandler(Handler handler, const QString& name, QObject* sender) {
  try {
    if (observer_) {
      observer_(name, sender);
    }
    (this->*handler)(sender);
  } catch (const std::exception& error) {
    // The commands report their conversion errors and faults themselves; this is the safety net
    // for anything nobody expected. what() is taken as UTF-8.
    ShowErrorBox(this, QString::fromUtf8(error.what()));
  }
}

}  // namespace tessavar
