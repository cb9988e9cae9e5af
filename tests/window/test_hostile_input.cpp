// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Whatever an engineer pastes into an input field, Calculate answers with the conversion box
// naming that field's trimmed text (its start, when it is long) and leaves every field, radio
// button and the status line as they were; typed text in the status line and the result fields is
// replaced by the next result.
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "window_test_support.h"

using namespace tessavar;

namespace {

// Every field Calculate reads, in reading order; the disabled ones too, since a command could
// still write them.
std::vector<std::string> InputNames() {
  std::vector<std::string> names;
  for (const InputBox& box : kReadingOrder)
    names.push_back(InputObjectName(box));
  return names;
}

struct Hostile {
  const char* name;
  QString text;
  QString echo;  // what the box names
};

std::vector<Hostile> HostileTexts() {
  const QString longText(100000, QLatin1Char('9'));  // a number far beyond the range
  return {
      {"empty", QString(), QString()},
      {"blanks only", QStringLiteral("   \t "), QString()},
      {"comma", QStringLiteral("1,5"), QStringLiteral("1,5")},
      {"thousands blank", QStringLiteral(" 1 000 "), QStringLiteral("1 000")},
      {"double sign", QStringLiteral("--1"), QStringLiteral("--1")},
      {"hexadecimal", QStringLiteral("0x10"), QStringLiteral("0x10")},
      {"exponent past 500", QStringLiteral("1E5000"), QStringLiteral("1E5000")},
      {"beyond the range", QStringLiteral("1E4933"), QStringLiteral("1E4933")},
      {"Cyrillic", QString::fromUtf8("\t0,99 мм"), QString::fromUtf8("0,99 мм")},
      // The box echoes the first 200 characters and an ellipsis; the field keeps them all.
      {"100000 characters", longText, QString(200, QLatin1Char('9')) + QChar(0x2026)},
  };
}

}  // namespace

class HostileInputTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ObservedWindow> fixture_;

  QLineEdit* Edit(const QString& name) const {
    return fixture_->window->findChild<QLineEdit*>(name);
  }
  void ClickCalculate() { QTest::mouseClick(fixture_->Control("bCalc"), Qt::LeftButton); }

 private slots:
  void initTestCase() {
    fixture_ = testing::OpenWindow();
    QVERIFY(fixture_ != nullptr);
    ClickCalculate();  // results on display, to see that they stay
    Edit(QStringLiteral("eReady"))->setText(QStringLiteral("the user's note"));
  }

  void everyFieldRejectsHostileText_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("echo");
    for (const std::string& name : InputNames()) {
      const char* field = name.c_str();
      for (const Hostile& h : HostileTexts()) {
        QTest::addRow("%s: %s", field, h.name) << QString::fromLatin1(field) << h.text << h.echo;
      }
    }
  }
  void everyFieldRejectsHostileText() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, echo);
    QLineEdit* edit = Edit(field);
    QVERIFY(edit != nullptr);
    const QString original = edit->text();
    const auto restore = qScopeGuard([&] { edit->setText(original); });
    edit->setText(text);
    QCOMPARE(edit->text(), text);  // no edit box has a length limit
    const auto before = testing::Snapshot(*fixture_->window);
    testing::SeenBox seen;
    testing::WatchForBox(seen, fixture_->window.get());
    ClickCalculate();
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("'%1' is not a valid floating point value.").arg(echo));
    QVERIFY(testing::Snapshot(*fixture_->window) == before);
  }

  void typedStatusAndResultsAreReplaced() {
    QLineEdit* status = Edit(QStringLiteral("eReady"));
    QLineEdit* mass = Edit(QStringLiteral("em"));
    status->setFocus();
    QTest::keyClicks(status, QStringLiteral(" typed"));
    mass->setFocus();
    mass->selectAll();
    QTest::keyClicks(mass, QStringLiteral("42 kg"));
    ClickCalculate();
    QCOMPARE(status->text(), QString::fromUtf8("Готов ..."));
    QCOMPARE(mass->text(), testing::DefaultResult(kRowMass));
  }
};

QTEST_MAIN(HostileInputTest)
#include "test_hostile_input.moc"
