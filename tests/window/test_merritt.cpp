// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The Merritt layout through the window: every field it writes, from texts that differ from what
// it writes, every field it must leave alone, the material of the outer coils, and its fault
// boxes with the fields already written when the fault comes.
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "preset_expectations.h"
#include "window_test_support.h"

using namespace tessavar;

namespace {

const char* const kCoilNames[] = {"LOW", "CENTER", "HIGH"};
const char* const kCoilFields[] = {"ea1", "ea2",     "eb1", "eb2",  "eH",
                                   "eD",  "eLambda", "ez",  "eRoe", "eRo"};

QString Name(const char* prefix, const char* coil) {
  return QString::fromLatin1(prefix) + QString::fromLatin1(coil);
}

QString Button(int material, const char* coil) {
  return Name((QByteArray("rb") + testing::kMaterialNames[material]).constData(), coil);
}

// The stock texts of `material` in the outer coils' boxes.
QStringList OuterStockTexts(testing::Material material) {
  const QString resistivity = testing::Resistivity(material), density = testing::Density(material);
  return {"eRoeLOW=" + resistivity, "eRoeHIGH=" + resistivity, "eRoLOW=" + density,
          "eRoHIGH=" + density};
}

// The central coil's texts: a1, a2, H, D, Lambda, Roe, Ro.
struct CentralTexts {
  QString a1, a2, H, D, Lambda, Roe, Ro;
};

}  // namespace

Q_DECLARE_METATYPE(CentralTexts)

class MerrittTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ObservedWindow> fixture_;
  // Outlives any box the command shows: the watcher writes what it saw here.
  testing::SeenBox box_;

  QLineEdit* Edit(const QString& name) const {
    return fixture_->Control<QLineEdit>(qPrintable(name));
  }

  // Every coil field typed with a text of its own, the given materials checked, and the central
  // coil's inputs; the status line and the result fields hold texts of their own too.
  void Prepare(const QList<int>& materials, const CentralTexts& centre) {
    for (int coil = 0; coil < 3; ++coil) {
      fixture_->Control<QRadioButton>(qPrintable(Button(materials[coil], kCoilNames[coil])))
          ->setChecked(true);
      for (const char* field : kCoilFields) {
        const QString name = Name(field, kCoilNames[coil]);
        Edit(name)->setText(QStringLiteral("typed ") + name);
      }
    }
    const QString texts[] = {centre.a1,     centre.a2,  centre.H, centre.D,
                             centre.Lambda, centre.Roe, centre.Ro};
    const char* const fields[] = {"ea1", "ea2", "eH", "eD", "eLambda", "eRoe", "eRo"};
    for (int i = 0; i < 7; ++i)
      Edit(Name(fields[i], "CENTER"))->setText(texts[i]);
    for (const char* field : {"eReady", "eNLOW", "eR", "eB0", "eFi0", "em"})
      Edit(QString::fromLatin1(field))->setText(QStringLiteral("typed ") + field);
  }

  // Clicks the (disabled) Merritt button as the command would run; returns the text of the box
  // it shows, or an empty text when none comes.
  QString ClickMerritt(bool expectBox) {
    auto* button = fixture_->Control<QPushButton>("bMerrit");
    button->setEnabled(true);
    if (expectBox)
      testing::WatchForBox(box_, fixture_->window.get());
    QTest::mouseClick(button, Qt::LeftButton);
    button->setEnabled(false);
    return expectBox && box_.shown ? box_.text : QString();
  }

 private slots:
  void init() {
    fixture_ = testing::OpenWindow();
    QVERIFY(fixture_ != nullptr);
  }
  void cleanup() { fixture_.reset(); }

  void layout_data() {
    QTest::addColumn<QList<int>>("materials");  // of LOW, CENTER, HIGH before the command
    QTest::addColumn<CentralTexts>("centre");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("handlers");

    // a2out = 0.0123 + 1.95 * 0.0333 = 0.077235 and 0.2053 * 0.0579 = 0.01188687, by hand and
    // bc; six significant digits give 0.0118869.
    const QStringList geometry = {"eb1CENTER=0.0123", "eb2CENTER=0.0456", "ea1LOW=0.0123",
                                  "ea1HIGH=0.0123",   "ea2LOW=0.077235",  "ea2HIGH=0.077235",
                                  "eb1LOW=0.0123",    "eb1HIGH=0.0123",   "eb2LOW=0.077235",
                                  "eb2HIGH=0.077235", "eHLOW=0.004",      "eHHIGH=0.004",
                                  "eDLOW=0.0002",     "eDHIGH=0.0002",    "eLambdaLOW=0.58",
                                  "eLambdaHIGH=0.58", "ezLOW=-0.0118869", "ezHIGH=0.0118869"};
    const CentralTexts centre{"0.0123", "0.0456", "0.004", "0.0002", "0.58", "9.9E-8", "8000"};
    // The outer coils change to iron: their buttons' handlers write iron's stock texts over the
    // copied central ones.
    QTest::newRow("outer coils change to the central iron")
        << QList<int>{0, 2, 1} << centre
        << (geometry + QStringList{"rbCuLOW=", "rbFeLOW=checked", "rbAlHIGH=", "rbFeHIGH=checked"} +
            OuterStockTexts(kIron))
        << QStringList{"bMerritClick", "rbFeLOWClick", "rbFeHIGHClick"};
    // Iron everywhere already: no handler runs and the copies of the typed texts stay.
    QTest::newRow("outer coils iron already keep the copies")
        << QList<int>{2, 2, 2} << centre
        << (geometry +
            QStringList{"eRoeLOW=9.9E-8", "eRoeHIGH=9.9E-8", "eRoLOW=8000", "eRoHIGH=8000"})
        << QStringList{"bMerritClick"};
    // a1 = 1, a2 = 2: 1 + 1.95 = 2.95 and 0.2053 * 3 = 0.6159; aluminium from copper and iron.
    QTest::newRow("outer coils change to the central aluminium")
        << QList<int>{2, 1, 0}
        << CentralTexts{" 1 ",
                        "2",
                        "0.3",
                        "0.01",
                        "0.7",
                        testing::kStockResistivity[kAluminium],
                        testing::kStockDensity[kAluminium]}
        << (QStringList{"eb1CENTER= 1 ", "eb2CENTER=2",     "ea1LOW= 1 ",     "ea1HIGH= 1 ",
                        "ea2LOW=2.95",   "ea2HIGH=2.95",    "eb1LOW= 1 ",     "eb1HIGH= 1 ",
                        "eb2LOW=2.95",   "eb2HIGH=2.95",    "eHLOW=0.3",      "eHHIGH=0.3",
                        "eDLOW=0.01",    "eDHIGH=0.01",     "eLambdaLOW=0.7", "eLambdaHIGH=0.7",
                        "ezLOW=-0.6159", "ezHIGH=0.6159",   "rbFeLOW=",       "rbAlLOW=checked",
                        "rbCuHIGH=",     "rbAlHIGH=checked"} +
            OuterStockTexts(kAluminium))
        << QStringList{"bMerritClick", "rbAlLOWClick", "rbAlHIGHClick"};
  }

  void layout() {
    QFETCH(QList<int>, materials);
    QFETCH(CentralTexts, centre);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, handlers);
    Prepare(materials, centre);
    const auto before = testing::Snapshot(*fixture_->window);
    fixture_->log->Clear();
    QCOMPARE(ClickMerritt(false), QString());
    QCOMPARE(testing::Differences(testing::WithWrites(before, writes),
                                  testing::Snapshot(*fixture_->window)),
             QStringList{});
    QCOMPARE(fixture_->log->handlers, handlers);
  }

  // The fault box comes at the step that faults; the steps before it have written their fields,
  // the later ones nothing.
  void faultBox_data() {
    QTest::addColumn<CentralTexts>("centre");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("writes");
    const QString bad = QStringLiteral("'%1' is not a valid floating point value.");
    QTest::newRow("a1 that does not convert")
        << CentralTexts{"0,5", "1", "0.1", "0.001", "0.5", "1E-8", "1000"} << bad.arg("0,5")
        << QStringList{};
    QTest::newRow("density that does not convert, after six good fields")
        << CentralTexts{"0.5", "1", "0.1", "0.001", "0.5", "1E-8", " kg "} << bad.arg("kg")
        << QStringList{};
    // (a2 - a1) = 2E4932 leaves the extended range in the outer length, after the four copies.
    QTest::newRow("outer length overflows")
        << CentralTexts{"-1E4932", "1E4932", "0.1", "0.001", "0.5", "1E-8", "1000"}
        << QStringLiteral("Floating point overflow.")
        << QStringList{"eb1CENTER=-1E4932", "eb2CENTER=1E4932", "ea1LOW=-1E4932",
                       "ea1HIGH=-1E4932"};
    // a2 - a1 = 0, so the outer length is a1 itself; a2 + a1 = 2E4932 overflows in the lower
    // offset, after every geometry copy and before the offsets and the material.
    QTest::newRow("offset overflows")
        << CentralTexts{"1E4932", "1E4932", "0.1", "0.001", "0.5", "1E-8", "1000"}
        << QStringLiteral("Floating point overflow.")
        << QStringList{"eb1CENTER=1E4932", "eb2CENTER=1E4932", "ea1LOW=1E4932",  "ea1HIGH=1E4932",
                       "ea2LOW=1E4932",    "ea2HIGH=1E4932",   "eb1LOW=1E4932",  "eb1HIGH=1E4932",
                       "eb2LOW=1E4932",    "eb2HIGH=1E4932",   "eHLOW=0.1",      "eHHIGH=0.1",
                       "eDLOW=0.001",      "eDHIGH=0.001",     "eLambdaLOW=0.5", "eLambdaHIGH=0.5"};
  }

  void faultBox() {
    QFETCH(CentralTexts, centre);
    QFETCH(QString, box);
    QFETCH(QStringList, writes);
    Prepare({1, 2, 0}, centre);  // outer coils of another material than the central one
    const auto before = testing::Snapshot(*fixture_->window);
    fixture_->log->Clear();
    QCOMPARE(ClickMerritt(true), box);
    QCOMPARE(testing::Differences(testing::WithWrites(before, writes),
                                  testing::Snapshot(*fixture_->window)),
             QStringList{});
    QCOMPARE(fixture_->log->handlers, QStringList{"bMerritClick"});
    // The window goes on: with the central coil mended the command completes.
    Edit("ea1CENTER")->setText(QStringLiteral("1"));
    Edit("ea2CENTER")->setText(QStringLiteral("2"));
    Edit("eRoCENTER")->setText(QStringLiteral("1000"));
    QCOMPARE(ClickMerritt(false), QString());
    QCOMPARE(Edit("ezHIGH")->text(), QStringLiteral("0.6159"));
  }
};

QTEST_MAIN(MerrittTest)
#include "test_merritt.moc"
