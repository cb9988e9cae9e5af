// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The default button as the user sees it and a screen reader reads it: wherever the focus stands
// on a control that is not a push button, "Расчет" (bCalc) is drawn as the default button and
// reported so; on a push button, that button is the default, the one Enter clicks.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "window_test_support.h"

using namespace tessavar;

namespace {

bool AccessibleDefault(QPushButton* button) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
  return accessible != nullptr && accessible->state().defaultButton;
}

}  // namespace

class DefaultButtonTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ObservedWindow> fixture_;

  QList<QPushButton*> Buttons() const { return fixture_->window->findChildren<QPushButton*>(); }

  // Exactly `expected` is the default push button, for the toolkit and for a screen reader.
  void ExpectDefault(const QPushButton* expected, const QString& where) {
    for (QPushButton* button : Buttons()) {
      const bool should = button == expected;
      QVERIFY2(button->isDefault() == should,
               qPrintable(where + QStringLiteral(": isDefault of ") + button->objectName()));
      QVERIFY2(AccessibleDefault(button) == should,
               qPrintable(where + QStringLiteral(": accessible default state of ") +
                          button->objectName()));
    }
  }

 private slots:
  void init() {
    fixture_ = std::make_unique<testing::ObservedWindow>();
    QVERIFY(fixture_->ShowAndActivate());
  }
  void cleanup() { fixture_.reset(); }

  // Round the whole tab chain with the Tab key: at every stop one button is the default.
  void everyTabStopHasTheRightDefault() {
    auto* bCalc = fixture_->Control<QPushButton>("bCalc");
    QCOMPARE(QApplication::focusWidget(), bCalc);
    ExpectDefault(bCalc, QStringLiteral("at start-up"));
    int editStops = 0;
    int buttonStops = 0;
    for (int step = 0; step < 60; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus != nullptr);
      auto* button = qobject_cast<QPushButton*>(focus);
      ExpectDefault(button != nullptr ? button : bCalc, focus->objectName());
      if (QTest::currentTestFailed())
        return;
      if (button != nullptr)
        ++buttonStops;
      else if (qobject_cast<QLineEdit*>(focus) != nullptr)
        ++editStops;
    }
    // The round passed the edit boxes and bClear, bbExit and bCalc again.
    QVERIFY(editStops > 40);
    QVERIFY(buttonStops >= 3);
  }

  // The default frame is drawn: bCalc looks different as the default from how it looks when the
  // focus is on bClear, which then is the default itself.
  void theDefaultFrameIsDrawn() {
    auto* bCalc = fixture_->Control<QPushButton>("bCalc");
    auto* field = fixture_->Control<QLineEdit>("eb2CENTER");
    field->setFocus(Qt::MouseFocusReason);
    QVERIFY(bCalc->isDefault());
    const QImage asDefault = bCalc->grab().toImage();
    fixture_->Control("bClear")->setFocus(Qt::TabFocusReason);
    QVERIFY(!bCalc->isDefault());
    const QImage plain = bCalc->grab().toImage();
    QCOMPARE(asDefault.size(), plain.size());
    QVERIFY(asDefault != plain);
  }

  // Enter still clicks the default of the moment; Escape still does nothing.
  void enterFollowsTheDefault() {
    auto* field = fixture_->Control<QLineEdit>("eHLOW");
    field->setFocus(Qt::MouseFocusReason);
    fixture_->log->Clear();
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(fixture_->log->handlers, QStringList{QStringLiteral("bCalcClick")});
    auto* bClear = fixture_->Control<QPushButton>("bClear");
    bClear->setFocus(Qt::TabFocusReason);
    fixture_->log->Clear();
    QTest::keyClick(bClear, Qt::Key_Return);
    QCOMPARE(fixture_->log->handlers, QStringList{QStringLiteral("bClearClick")});
    field->setFocus(Qt::MouseFocusReason);
    fixture_->log->Clear();
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(fixture_->log->handlers.isEmpty());
    QVERIFY(fixture_->window->isVisible());
    ExpectDefault(fixture_->Control<QPushButton>("bCalc"), QStringLiteral("after Escape"));
  }
};

QTEST_MAIN(DefaultButtonTest)
#include "test_default_button.moc"
