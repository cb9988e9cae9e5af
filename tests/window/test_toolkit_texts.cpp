// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The toolkit's own texts are Russian like every other text of the window, whatever the locale
// (this test runs under the "C" locale): the context menu of an edit box, the box's button.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "ui/error_box.h"
#include "window_test_support.h"

using namespace tessavar;

class ToolkitTextsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ObservedWindow> fixture_;
  testing::SeenBox box_;  // outlives the box, which the watcher closes

 private slots:
  void initTestCase() {
    fixture_ = std::make_unique<testing::ObservedWindow>();
    QVERIFY(fixture_->ShowAndActivate());
  }

  void editBoxMenuIsRussian_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("an input field") << QStringLiteral("ea2HIGH");
    QTest::newRow("a result field") << QStringLiteral("eR");
    QTest::newRow("the status line") << QStringLiteral("eReady");
  }
  void editBoxMenuIsRussian() {
    QFETCH(QString, field);
    auto* edit = fixture_->window->findChild<QLineEdit*>(field);
    QVERIFY(edit != nullptr);
    // Through the window, as the platform delivers it, so that the toolkit makes the context
    // menu event of the right button itself.
    QTest::mouseClick(fixture_->window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      edit->mapTo(fixture_->window.get(), QPoint(10, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr,
                             5000);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator())
        entries << action->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
    }
    menu->close();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == nullptr, 5000);
    // Read from /usr/share/qt6/translations/qtbase_ru.qm (context QLineEdit) with a small
    // reader of the file format written for the purpose, not with the toolkit.
    QCOMPARE(entries,
             QStringList({QString::fromUtf8("&Отменить действие"),
                          QString::fromUtf8("&Повторить действие"), QString::fromUtf8("&Вырезать"),
                          QString::fromUtf8("&Копировать"), QString::fromUtf8("В&ставить"),
                          QString::fromUtf8("Удалить"), QString::fromUtf8("Выделить всё")}));
  }

  // The box keeps its one button, with the caption the translation gives it: "OK" (so the
  // translation file has it, context QPlatformTheme).
  void errorBoxButton() {
    QString caption;
    testing::WatchForBox(box_, fixture_->window.get(), [&caption](QMessageBox& box) {
      if (const QAbstractButton* ok = box.button(QMessageBox::Ok))
        caption = ok->text();
    });
    ShowErrorBox(fixture_->window.get(), QStringLiteral("Floating point overflow"));
    QVERIFY(box_.shown);
    QCOMPARE(box_.buttonCount, 1);
    QCOMPARE(caption, QStringLiteral("OK"));
  }
};

QTEST_MAIN(ToolkitTextsTest)
#include "test_toolkit_texts.moc"
