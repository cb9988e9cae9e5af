// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The conversion error box says exactly what the user typed: markup is shown as the characters
// typed, not rendered, and a long text is named by its first 200 characters and "…", at once,
// while the field keeps the whole text.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

#include "window_test_support.h"

using namespace tessavar;

namespace {

// What the box showed, read from its live label by a timer inside its modal loop.
struct ShownText {
  bool shown = false;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  // The height the label needs at its width, and what a plain-text label of the same font,
  // wrapping and text needs: the same when the characters are laid out as they are, different
  // when markup was rendered (a tag dropped, an entity decoded, a line broken).
  int height = 0;
  int plainHeight = 0;
};

// Reads the label of the box the watcher expects, before it presses OK.
void ReadBoxThenPressOk(ShownText& seen, testing::SeenBox& box, QObject* context) {
  testing::WatchForBox(box, context, [&seen](QMessageBox& shown) {
    const auto* label = shown.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    seen.shown = label != nullptr;
    if (label == nullptr)
      return;
    seen.text = label->text();
    seen.format = label->textFormat();
    QLabel plain;
    plain.setFont(label->font());
    plain.setWordWrap(label->wordWrap());
    plain.setTextFormat(Qt::PlainText);
    plain.setText(label->text());
    seen.height = label->heightForWidth(label->width());
    seen.plainHeight = plain.heightForWidth(label->width());
  });
}

// Types `text` into the focused `field` one character at a time, any character.
void Type(QWidget* field, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString Message(const QString& echo) {
  return QStringLiteral("'%1' is not a valid floating point value.").arg(echo);
}

}  // namespace

class BoxEchoTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ObservedWindow> fixture_;
  testing::SeenBox box_;  // outlives the box, which the watcher closes

  QLineEdit* Edit(const char* name) const { return fixture_->Control<QLineEdit>(name); }

 private slots:
  void initTestCase() {
    fixture_ = std::make_unique<testing::ObservedWindow>();
    QVERIFY(fixture_->ShowAndActivate());
  }

  // Typed with the keyboard into a1[LOW], then Enter, as a user does.
  void markupIsShownAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("italic tag") << QStringLiteral("<i>1");
    QTest::newRow("bold element") << QStringLiteral("<b>12</b>");
    QTest::newRow("character entity") << QStringLiteral("1&lt;2");
    QTest::newRow("line break tag") << QStringLiteral("1<br>2");
    QTest::newRow("link") << QStringLiteral("<a href=\"x\">1</a>");
    QTest::newRow("Cyrillic in a tag") << QString::fromUtf8("<u>один</u>");
  }
  void markupIsShownAsTyped() {
    QFETCH(QString, typed);
    QLineEdit* field = Edit("ea1LOW");
    const auto restore =
        qScopeGuard([field, original = field->text()] { field->setText(original); });
    field->setFocus();
    field->selectAll();
    Type(field, typed);
    QCOMPARE(field->text(), typed);
    const auto before = testing::Snapshot(*fixture_->window);

    ShownText seen;
    ReadBoxThenPressOk(seen, box_, fixture_->window.get());
    QTest::keyClick(field, Qt::Key_Return);  // returns once the box has been closed

    QVERIFY(seen.shown);
    QCOMPARE(seen.text, Message(typed));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.height, seen.plainHeight);
    QVERIFY(testing::Snapshot(*fixture_->window) == before);
  }

  // Texts put into D[HIGH], a field read late, so every field before it converts first.
  void longTextIsEchoedByItsStart_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("echo");
    const QChar ellipsis(0x2026);
    QTest::newRow("200 characters, whole") << QString(200, u'x') << QString(200, u'x');
    QTest::newRow("201 characters, cut") << QString(201, u'x') << QString(200, u'x') + ellipsis;
    QTest::newRow("201 Cyrillic letters, cut")
        << QString(201, u'ж') << QString(200, u'ж') + ellipsis;
    // Outside the basic plane a character is two UTF-16 units; it counts once.
    QTest::newRow("a character outside the basic plane counts once")
        << QString(199, u'x') + QString::fromUtf8("\U0001D400\U0001D400")
        << QString(199, u'x') + QString::fromUtf8("\U0001D400") + ellipsis;
    QTest::newRow("blanks around are trimmed before counting")
        << QStringLiteral("  ") + QString(200, u'x') + QStringLiteral("\t") << QString(200, u'x');
    QTest::newRow("1000000 characters, cut") << QStringLiteral("1") + QString(999'999, u'a')
                                             << QStringLiteral("1") + QString(199, u'a') + ellipsis;
  }
  void longTextIsEchoedByItsStart() {
    QFETCH(QString, text);
    QFETCH(QString, echo);
    QLineEdit* field = Edit("eDHIGH");
    const auto restore =
        qScopeGuard([field, original = field->text()] { field->setText(original); });
    field->setText(text);
    const auto before = testing::Snapshot(*fixture_->window);

    ShownText seen;
    ReadBoxThenPressOk(seen, box_, fixture_->window.get());
    QTest::mouseClick(fixture_->Control("bCalc"), Qt::LeftButton);

    QVERIFY(seen.shown);
    QCOMPARE(seen.text, Message(echo));
    // Nothing is lost: the field keeps every character, and nothing else changed.
    QCOMPARE(field->text(), text);
    QVERIFY(testing::Snapshot(*fixture_->window) == before);
  }
};

QTEST_MAIN(BoxEchoTest)
#include "test_box_echo.moc"
