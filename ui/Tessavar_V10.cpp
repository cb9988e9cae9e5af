// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/Tessavar_V10.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <exception>
#include <stdexcept>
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

// Which control raises which handler. A handler is named after its control followed by "Click".
struct HandlerBinding {
  const char* control;
  TfTessavar_V10::Handler handler;
};

using W = TfTessavar_V10;
const HandlerBinding kHandlers[] = {
    {"rbCuLOW", &W::rbCuLOWClick},
    {"rbAlLOW", &W::rbAlLOWClick},
    {"rbFeLOW", &W::rbFeLOWClick},
    {"rbCuCENTER", &W::rbCuCENTERClick},
    {"rbAlCENTER", &W::rbAlCENTERClick},
    {"rbFeCENTER", &W::rbFeCENTERClick},
    {"rbCuHIGH", &W::rbCuHIGHClick},
    {"rbAlHIGH", &W::rbAlHIGHClick},
    {"rbFeHIGH", &W::rbFeHIGHClick},
    {"lRoeCu", &W::lRoeCuClick},
    {"lRoeAl", &W::lRoeAlClick},
    {"lRoeFe", &W::lRoeFeClick},
    {"lRoCu", &W::lRoCuClick},
    {"lRoAl", &W::lRoAlClick},
    {"lRoFe", &W::lRoFeClick},
    {"lLambda01", &W::lLambda01Click},
    {"lLambda02", &W::lLambda02Click},
    {"lLambda03", &W::lLambda03Click},
    {"lC01", &W::lC01Click},
    {"lC03", &W::lC03Click},
    {"lC04", &W::lC04Click},
    {"rbU", &W::rbUClick},
    {"rbI", &W::rbIClick},
    {"bCalc", &W::bCalcClick},
    {"bClear", &W::bClearClick},
    {"bMerrit", &W::bMerritClick},
};

// The edit boxes whose default texts are numbers: every input field and the hole widths.
std::vector<QLineEdit*> NumericDefaults(const WindowControls& c) {
  std::vector<QLineEdit*> fields(c.inputs.begin(), c.inputs.end());
  for (ResultRow row : {kRowB1Low, kRowB1Center, kRowB1High})
    fields.push_back(c.results[row]);
  return fields;
}

}  // namespace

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
  // A fixed-size window: title, system menu, minimize and close, but no maximize box, which a
  // window manager would otherwise offer from the default hints.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  BuildControls(this, MainWindowControls());
  controls_ = ResolveControls(*this);
  NameControlsForAccessibility(*this, MainWindowControls(), controls_);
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

void TfTessavar_V10::ConnectHandlers() {
  for (const HandlerBinding& binding : kHandlers) {
    const QString name = QString::fromLatin1(binding.control);
    const QString handlerName = name + QStringLiteral("Click");
    const Handler handler = binding.handler;
    QObject* control = findChild<QObject*>(name);
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
      // A radio handler runs when its button goes from unchecked to checked, however that
      // happens (mouse, keyboard or a command), and never for a button already checked.
      connect(radio, &QRadioButton::toggled, this, [=, this](bool checked) {
        if (checked) {
          RunHandler(handler, handlerName, radio);
        }
      });
    } else if (auto* label = qobject_cast<ClickableLabel*>(control)) {
      connect(label, &ClickableLabel::clicked, this,
              [=, this] { RunHandler(handler, handlerName, label); });
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      connect(button, &QPushButton::clicked, this,
              [=, this] { RunHandler(handler, handlerName, button); });
    } else {
      throw std::logic_error("no control raises " + handlerName.toStdString());
    }
  }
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
