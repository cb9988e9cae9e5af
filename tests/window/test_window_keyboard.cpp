// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The keyboard and the handlers of the main window: the tab chain, the default button, Escape,
// the Exit button, and the rule that a radio handler runs exactly when its button becomes
// checked.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "ui/build_settings.h"
#include "window_test_support.h"

using namespace tessavar;
using tessavar::testing::ObservedWindow;

namespace {

// The tab stops of the window in their order, from bCalc round to the status line. Disabled
// controls, unchecked radio buttons and the boxes with nothing to focus are passed over.
const char* const kTabChain[] = {
    "bCalc",
    "bClear",
    "bbExit",
    // gbCoil: the LOW column, then CENTER, then HIGH
    "ea1LOW",
    "ea2LOW",
    "eb2LOW",
    "eHLOW",
    "eDLOW",
    "eLambdaLOW",
    "ezLOW",
    "rbCuLOW",
    "eRoeLOW",
    "eRoLOW",
    "ea1CENTER",
    "ea2CENTER",
    "eb2CENTER",
    "eHCENTER",
    "eDCENTER",
    "eLambdaCENTER",
    "rbCuCENTER",
    "eRoeCENTER",
    "eRoCENTER",
    "ea1HIGH",
    "ea2HIGH",
    "eb2HIGH",
    "eHHIGH",
    "eDHIGH",
    "eLambdaHIGH",
    "ezHIGH",
    "rbCuHIGH",
    "eRoeHIGH",
    "eRoHIGH",
    // gbSource
    "rbU",
    "eSource1",
    // gbProcess
    "eNHIGH",
    "eNCENTER",
    "eNLOW",
    "eR",
    "eSource2",
    "ejHIGH",
    "ejCENTER",
    "ejLOW",
    "eP",
    "eB0",
    "eK0",
    "eBSystemX",
    "eBSystemY",
    "eBSystemZ",
    "eBmod",
    "eFi0",
    "em",
    // the status line
    "eReady",
};

QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("<none>");
}

struct CloseEventCounter : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Close ? 1 : 0;
    return false;
  }
};

void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, mods);
}

}  // namespace

class WindowKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture_ = std::make_unique<ObservedWindow>();
    QVERIFY(fixture_->ShowAndActivate());
  }
  void cleanup() { fixture_.reset(); }

  void startsCentredWithFocusOnCalc() {
    QCOMPARE(FocusName(), QStringLiteral("bCalc"));
    const QRect desktop = fixture_->window->screen()->availableGeometry();
    const QPoint offset = fixture_->window->geometry().center() - desktop.center();
    QVERIFY2(offset.manhattanLength() <= 2, "the window is not centred on its screen");
    // The desktop matches the window to the menu entry of that id.
    QCOMPARE(QGuiApplication::desktopFileName(), QString::fromUtf8(kApplicationId));
  }

  void tabRunsThroughTheChainAndBack() {
    QStringList expected;
    for (const char* name : kTabChain) {
      expected << QString::fromLatin1(name);
    }
    QStringList visited{FocusName()};
    for (int i = 1; i < expected.size(); ++i) {
      PressOnFocus(Qt::Key_Tab);
      visited << FocusName();
    }
    QCOMPARE(visited, expected);
    PressOnFocus(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("bCalc"));
    PressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), QStringLiteral("eReady"));
  }

  // Tab enters a radio group at its checked button, also after the check has moved.
  void tabStopFollowsTheCheckedRadio() {
    fixture_->Control<QRadioButton>("rbFeLOW")->setChecked(true);
    fixture_->Control("ezLOW")->setFocus();
    PressOnFocus(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("rbFeLOW"));
    PressOnFocus(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("eRoeLOW"));
    PressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), QStringLiteral("rbFeLOW"));
  }

  void enterClicksTheDefaultOrTheFocusedButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("clicked");
    QTest::newRow("Return in ea1LOW") << "ea1LOW" << int(Qt::Key_Return) << "bCalc";
    QTest::newRow("keypad Enter in ea1LOW") << "ea1LOW" << int(Qt::Key_Enter) << "bCalc";
    QTest::newRow("Return in eSource1") << "eSource1" << int(Qt::Key_Return) << "bCalc";
    QTest::newRow("Return in a result field") << "eNHIGH" << int(Qt::Key_Return) << "bCalc";
    QTest::newRow("Return in the status line") << "eReady" << int(Qt::Key_Return) << "bCalc";
    QTest::newRow("Return on a radio button") << "rbCuLOW" << int(Qt::Key_Return) << "bCalc";
    QTest::newRow("Return on bCalc") << "bCalc" << int(Qt::Key_Return) << "bCalc";
    QTest::newRow("Return on bClear") << "bClear" << int(Qt::Key_Return) << "bClear";
    QTest::newRow("keypad Enter on bClear") << "bClear" << int(Qt::Key_Enter) << "bClear";
  }

  void enterClicksTheDefaultOrTheFocusedButton() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, clicked);
    // bbExit is left out: a click on it would close the window.
    QSignalSpy calc(fixture_->Control<QPushButton>("bCalc"), &QPushButton::clicked);
    QSignalSpy clear(fixture_->Control<QPushButton>("bClear"), &QPushButton::clicked);
    fixture_->window->findChild<QWidget*>(focus)->setFocus();
    QCOMPARE(FocusName(), focus);
    fixture_->log->Clear();
    PressOnFocus(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(calc.count(), clicked == QLatin1String("bCalc") ? 1 : 0);
    QCOMPARE(clear.count(), clicked == QLatin1String("bClear") ? 1 : 0);
    QCOMPARE(fixture_->log->handlers, QStringList{clicked + QStringLiteral("Click")});
    QVERIFY(fixture_->window->isVisible());
  }

  void escapeDoesNothing_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("ea1LOW") << "ea1LOW";
    QTest::newRow("bClear") << "bClear";
    QTest::newRow("bbExit") << "bbExit";
    QTest::newRow("rbCuHIGH") << "rbCuHIGH";
  }

  void escapeDoesNothing() {
    QFETCH(QString, focus);
    QSignalSpy calc(fixture_->Control<QPushButton>("bCalc"), &QPushButton::clicked);
    QSignalSpy clear(fixture_->Control<QPushButton>("bClear"), &QPushButton::clicked);
    QSignalSpy exit(fixture_->Control<QPushButton>("bbExit"), &QPushButton::clicked);
    fixture_->window->findChild<QWidget*>(focus)->setFocus();
    fixture_->log->Clear();
    PressOnFocus(Qt::Key_Escape);
    QCOMPARE(calc.count() + clear.count() + exit.count(), 0);
    QVERIFY(fixture_->log->handlers.isEmpty());
    QVERIFY(fixture_->window->isVisible());
    QCOMPARE(FocusName(), focus);
    QCOMPARE(fixture_->Control<QLineEdit>("ea1LOW")->text(), QStringLiteral("0.99"));
  }

  // The Exit button closes the window (the program ends when its last window closes; the
  // smoke test of the real program sees that), and runs no handler of the window.
  void exitButtonClosesTheWindow() {
    CloseEventCounter closes;
    fixture_->window->installEventFilter(&closes);
    QTest::mouseClick(fixture_->Control("bbExit"), Qt::LeftButton);
    QCOMPARE(closes.count, 1);
    QVERIFY(!fixture_->window->isVisible());
    QVERIFY(fixture_->log->handlers.isEmpty());
  }

  // No handler runs while the window is created, shown and activated, although four radio
  // buttons are checked on the way.
  void creatingTheWindowRunsNoHandler() {
    QVERIFY(fixture_->log->handlers.isEmpty());
    for (const char* name : {"rbCuLOW", "rbCuCENTER", "rbCuHIGH", "rbU"}) {
      QVERIFY2(fixture_->Control<QRadioButton>(name)->isChecked(), name);
    }
  }

  // Every handler is connected to its control: each control's event runs its handler first,
  // with the control as sender. (A reference label then checks radio buttons, whose own
  // handlers follow inside it.)
  void everyControlRunsItsHandler_data() {
    QTest::addColumn<QString>("control");
    for (const char* name :
         {"rbAlLOW", "rbFeLOW",   "rbAlCENTER", "rbFeCENTER", "rbAlHIGH", "rbFeHIGH",
          "rbI",     "lRoeCu",    "lRoeAl",     "lRoeFe",     "lRoCu",    "lRoAl",
          "lRoFe",   "lLambda01", "lLambda02",  "lLambda03",  "lC01",     "lC03",
          "lC04",    "bCalc",     "bClear",     "bMerrit"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }

  void everyControlRunsItsHandler() {
    QFETCH(QString, control);
    QWidget* w = fixture_->window->findChild<QWidget*>(control);
    QVERIFY(w != nullptr);
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      radio->setChecked(true);  // rbI is disabled but a command could still check it
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      button->setEnabled(true);  // bMerrit is created disabled; enabled here to reach it
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      QTest::mouseClick(w, Qt::LeftButton);
    }
    QVERIFY(!fixture_->log->handlers.isEmpty());
    QCOMPARE(fixture_->log->handlers.front(), control + QStringLiteral("Click"));
    QCOMPARE(fixture_->log->senders.front(), w);
    for (const QString& nested : fixture_->log->handlers.mid(1)) {
      QVERIFY2(control.startsWith(QLatin1String("lRo")) && nested.startsWith(QLatin1String("rb")),
               qPrintable(nested));
    }
  }

  // The three initially checked material buttons and rbU run their handlers too, once checked
  // again after another button of their group.
  void initiallyCheckedButtonsRunTheirHandlerWhenCheckedAgain_data() {
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("initial");
    QTest::newRow("rbCuLOW") << "rbFeLOW"
                             << "rbCuLOW";
    QTest::newRow("rbCuCENTER") << "rbAlCENTER"
                                << "rbCuCENTER";
    QTest::newRow("rbCuHIGH") << "rbFeHIGH"
                              << "rbCuHIGH";
    QTest::newRow("rbU") << "rbI"
                         << "rbU";
  }

  void initiallyCheckedButtonsRunTheirHandlerWhenCheckedAgain() {
    QFETCH(QString, other);
    QFETCH(QString, initial);
    fixture_->window->findChild<QRadioButton*>(other)->setChecked(true);
    fixture_->window->findChild<QRadioButton*>(initial)->setChecked(true);
    QCOMPARE(fixture_->log->handlers,
             (QStringList{other + QStringLiteral("Click"), initial + QStringLiteral("Click")}));
  }

  // Checking from code runs the handler at once, inside the call; checking an already checked
  // button, by code or mouse or keyboard, runs nothing.
  void radioHandlerRunsOnlyWhenTheButtonBecomesChecked() {
    auto* cu = fixture_->Control<QRadioButton>("rbCuCENTER");
    auto* al = fixture_->Control<QRadioButton>("rbAlCENTER");
    auto* fe = fixture_->Control<QRadioButton>("rbFeCENTER");

    cu->setChecked(true);
    QTest::mouseClick(cu, Qt::LeftButton);
    cu->setFocus();
    PressOnFocus(Qt::Key_Space);
    QVERIFY(fixture_->log->handlers.isEmpty());

    al->setChecked(true);
    QCOMPARE(fixture_->log->handlers, QStringList{QStringLiteral("rbAlCENTERClick")});
    QVERIFY(!cu->isChecked());

    QTest::mouseClick(fe, Qt::LeftButton);
    QCOMPARE(fixture_->log->handlers,
             (QStringList{QStringLiteral("rbAlCENTERClick"), QStringLiteral("rbFeCENTERClick")}));
    QTest::mouseClick(fe, Qt::LeftButton);
    fe->setChecked(true);
    QCOMPARE(fixture_->log->handlers.size(), 2);
  }

  // Arrow keys move the check within a group, running the handler of the button they check.
  void keyboardCheckRunsTheHandler() {
    fixture_->Control("rbCuLOW")->setFocus();
    PressOnFocus(Qt::Key_Down);
    QCOMPARE(FocusName(), QStringLiteral("rbAlLOW"));
    QVERIFY(fixture_->Control<QRadioButton>("rbAlLOW")->isChecked());
    PressOnFocus(Qt::Key_Down);
    PressOnFocus(Qt::Key_Up);
    QCOMPARE(fixture_->log->handlers,
             (QStringList{QStringLiteral("rbAlLOWClick"), QStringLiteral("rbFeLOWClick"),
                          QStringLiteral("rbAlLOWClick")}));
  }

  void labelsWithoutHandlerRunNothing_data() {
    QTest::addColumn<QString>("label");
    for (const char* name : {"lC02", "lC05", "lC06", "lP01", "lCoil_18", "lSource1", "lNHIGH"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }

  void labelsWithoutHandlerRunNothing() {
    QFETCH(QString, label);
    QTest::mouseClick(fixture_->window->findChild<QLabel*>(label), Qt::LeftButton);
    QVERIFY(fixture_->log->handlers.isEmpty());
  }

  // A press on a reference label released outside it is no click.
  void labelClickNeedsPressAndReleaseOnIt() {
    QWidget* label = fixture_->Control("lRoeAl");
    QTest::mousePress(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 5, 5));
    QVERIFY(fixture_->log->handlers.isEmpty());
  }

 private:
  std::unique_ptr<ObservedWindow> fixture_;
};

QTEST_MAIN(WindowKeyboardTest)
#include "test_window_keyboard.moc"
