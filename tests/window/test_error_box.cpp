// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The application's error box: an exception thrown while a handler runs is caught in one place
// and shown as a modal box with the application title, the stop icon, one OK button and the
// message with its full stop; after OK the window goes on.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "text/parse_number.h"
#include "ui/error_box.h"
#include "window_test_support.h"

using namespace tessavar;
using testing::U;

namespace {}  // namespace

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("conversion") << "'1,5' is not a valid floating point value"
                                << "'1,5' is not a valid floating point value.";
    QTest::newRow("empty field quoted") << "'' is not a valid floating point value"
                                        << "'' is not a valid floating point value.";
    QTest::newRow("ends in a full stop") << "Done."
                                         << "Done.";
    QTest::newRow("ends in a hyphen 0x2D") << "a-"
                                           << "a-";
    QTest::newRow("ends in a comma 0x2C") << "a,"
                                          << "a,";
    QTest::newRow("ends in a parenthesis 0x29") << "(a)"
                                                << "(a)";
    QTest::newRow("ends in a blank") << "a "
                                     << "a ";
    QTest::newRow("ends in a slash 0x2F") << "a/"
                                          << "a/.";
    QTest::newRow("ends in a digit") << "1"
                                     << "1.";
    QTest::newRow("ends in a quote 0x27") << "'x'"
                                          << "'x'";
    QTest::newRow("ends in Cyrillic") << U("'ё") << U("'ё.");
    QTest::newRow("empty") << ""
                           << "";
  }

  void fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorBoxText(message), text);
  }

  // The box as the user meets it: a handler of a real control throws, the guard shows the box.
  void handlerErrorShowsTheBox_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("conversion error") << 0 << "'' is not a valid floating point value"
                                      << "'' is not a valid floating point value.";
    QTest::newRow("conversion error, Cyrillic text")
        << 0 << U("'один' is not a valid floating point value")
        << U("'один' is not a valid floating point value.");
    QTest::newRow("runtime error") << 1 << "Floating point overflow"
                                   << "Floating point overflow.";
    QTest::newRow("logic error ending in a full stop") << 2 << "Stopped."
                                                       << "Stopped.";
  }

  void handlerErrorShowsTheBox() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, text);
    testing::PrepareApplication();
    QStringList ran;
    const std::string what = message.toStdString();
    TfTessavar_V10 window([&](const QString& handler, QObject*) {
      ran << handler;
      if (handler == QLatin1String("bCalcClick")) {
        if (kind == 0)
          throw ConversionError(what);
        if (kind == 1)
          throw std::runtime_error(what);
        throw std::logic_error(what);
      }
    });
    window.show();

    testing::SeenBox seen;
    testing::WatchForBox(seen, &window);
    window.controls().bCalc->click();  // returns once the box has been closed

    QVERIFY(seen.shown);
    QVERIFY(seen.modal);
    QCOMPARE(seen.title,
             U("Программа расчета системы трех соосных прямоугольных катушек Tessavar_System "
               "V1.0"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(seen.text, text);

    // The window goes on: it is still open and the next event runs its handler.
    QVERIFY(window.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    window.controls().bClear->click();
    QCOMPARE(ran, (QStringList{QStringLiteral("bCalcClick"), QStringLiteral("bClearClick")}));
  }

  // An error in a radio handler started by a command is caught the same way, and the check
  // that started it stays.
  void errorInARadioHandlerKeepsTheCheck() {
    testing::PrepareApplication();
    TfTessavar_V10 window([](const QString& handler, QObject*) {
      if (handler == QLatin1String("rbFeHIGHClick"))
        throw ConversionError("'x' is bad");
    });
    window.show();
    testing::SeenBox seen;
    testing::WatchForBox(seen, &window);
    window.controls().material[HIGH][2]->setChecked(true);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("'x' is bad."));
    QVERIFY(window.controls().material[HIGH][2]->isChecked());
    QVERIFY(!window.controls().material[HIGH][0]->isChecked());
  }
};

QTEST_MAIN(ErrorBoxTest)
#include "test_error_box.moc"
