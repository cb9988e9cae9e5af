// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Every preset handler through the window's real controls, in one table: the reference labels of
// the materials, the material buttons of each coil and the packing-factor labels. Each starts
// from typed texts and mixed materials, so a handler that writes nothing, writes the wrong texts
// or writes into another coil's fields fails; every other control must keep its state.
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "preset_expectations.h"
#include "window_test_support.h"

using namespace tessavar;

namespace {

const char* const kCoilNames[] = {"LOW", "CENTER", "HIGH"};
const char* const kPackingFactor[] = {"0.55", "0.65", "0.75"};

QString Name(const char* prefix, const char* coil) {
  return QString::fromLatin1(prefix) + QString::fromLatin1(coil);
}

QString Button(int material, int coil) {
  return Name((QByteArray("rb") + testing::kMaterialNames[material]).constData(), kCoilNames[coil]);
}

// The writes that leave `material` checked in `coil` with its stock texts.
QStringList MaterialWrites(int material, int coil) {
  QStringList writes;
  for (int other = 0; other < 3; ++other) {
    writes << Button(other, coil) + (other == material ? QStringLiteral("=checked") : "=");
  }
  writes << Name("eRoe", kCoilNames[coil]) + "=" + testing::kStockResistivity[material]
         << Name("eRo", kCoilNames[coil]) + "=" + testing::kStockDensity[material];
  return writes;
}

}  // namespace

class PresetsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ObservedWindow> fixture_;

 private slots:
  void init() {
    fixture_ = testing::OpenWindow();
    QVERIFY(fixture_ != nullptr);
  }
  void cleanup() { fixture_.reset(); }

  void everyPresetHandler_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<int>>("start");  // material of LOW, CENTER, HIGH before the click
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("handlers");

    const char* const labels[2] = {"lRoe", "lRo"};
    for (const char* label : labels) {
      for (int m = 0; m < 3; ++m) {
        // HIGH has the label's material already: the label writes its texts all the same.
        const QList<int> start = {(m + 1) % 3, (m + 2) % 3, m};
        QStringList writes;
        for (int coil = 0; coil < 3; ++coil)
          writes << MaterialWrites(m, coil);
        const QString control = QString::fromLatin1(label) + testing::kMaterialNames[m];
        QTest::addRow("%s", qPrintable(control))
            << control << start << writes
            << QStringList{control + "Click", Button(m, 0) + "Click", Button(m, 1) + "Click"};
      }
    }
    for (int coil = 0; coil < 3; ++coil) {
      for (int m = 0; m < 3; ++m) {
        const QString control = Button(m, coil);
        QTest::addRow("%s", qPrintable(control))
            << control << QList<int>{(m + 1) % 3, (m + 1) % 3, (m + 1) % 3}
            << MaterialWrites(m, coil) << QStringList{control + "Click"};
        QTest::addRow("%s already checked", qPrintable(control))
            << control << QList<int>{m, m, m} << QStringList{} << QStringList{};
      }
    }
    for (int preset = 0; preset < 3; ++preset) {
      const QString control = QStringLiteral("lLambda0%1").arg(preset + 1);
      QStringList writes;
      for (const char* coil : kCoilNames)
        writes << Name("eLambda", coil) + "=" + kPackingFactor[preset];
      QTest::addRow("%s", qPrintable(control))
          << control << QList<int>{1, 2, 0} << writes << QStringList{control + "Click"};
    }
  }

  void everyPresetHandler() {
    QFETCH(QString, control);
    QFETCH(QList<int>, start);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, handlers);
    for (int coil = 0; coil < 3; ++coil) {
      fixture_->Control<QRadioButton>(qPrintable(Button(start[coil], coil)))->setChecked(true);
      // Texts no handler writes, so that every write shows.
      for (const char* field : {"eRoe", "eRo", "eLambda"}) {
        const QString name = Name(field, kCoilNames[coil]);
        fixture_->Control<QLineEdit>(qPrintable(name))->setText(QStringLiteral("typed ") + name);
      }
    }
    fixture_->Control<QLineEdit>("eReady")->setText(QStringLiteral("typed status"));
    const auto before = testing::Snapshot(*fixture_->window);
    fixture_->log->Clear();

    QWidget* target = fixture_->Control(qPrintable(control));
    QVERIFY2(target != nullptr, qPrintable(control));
    QTest::mouseClick(target, Qt::LeftButton);

    QCOMPARE(testing::Differences(testing::WithWrites(before, writes),
                                  testing::Snapshot(*fixture_->window)),
             QStringList{});
    QCOMPARE(fixture_->log->handlers, handlers);
  }
};

QTEST_MAIN(PresetsTest)
#include "test_presets.moc"
