// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The conversion error box for a very long text: the time from the click on bCalc to the first
// paint of the box, when the first input field holds millions of characters that are not a
// number. A benchmark, not a test: it is not registered with CTest, and prints its figures.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

#include "ui/Tessavar_V10.h"
#include "ui/application.h"

namespace tessavar {

namespace {

constexpr int kRuns = 7;

// Stops the clock at the first paint of a message box, then closes the box from its own loop.
class FirstBoxPaint : public QObject {
 public:
  explicit FirstBoxPaint(QElapsedTimer& clock) : clock_(clock) {}
  qint64 nanoseconds = -1;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box != nullptr && event->type() == QEvent::Paint && nanoseconds < 0) {
      nanoseconds = clock_.nsecsElapsed();
      QMetaObject::invokeMethod(
          box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QElapsedTimer& clock_;
};

}  // namespace

class ErrorBoxBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetUpApplication(*qApp);
    window_ = std::make_unique<TfTessavar_V10>();
    ShowMainWindow(*window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanupTestCase() { window_.reset(); }

  void clickToBox_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("10000000 letters x") << QString(10'000'000, u'x');
    // Digits only: a number of the accepted form, far beyond the range, so the parser reads it
    // all before it refuses it.
    QTest::newRow("10000000 digits 9") << QString(10'000'000, u'9');
    QTest::newRow("10000000 Cyrillic letters") << QString(10'000'000, u'ж');
    QTest::newRow("blanks, 10000000 letters x, blanks")
        << QStringLiteral("   ") + QString(10'000'000, u'x') + QStringLiteral("\t ");
    QTest::newRow("1000000 letters x") << QString(1'000'000, u'x');
  }

  void clickToBox() {
    QFETCH(QString, text);
    QLineEdit* field = window_->controls().inputs[InputIndex("ea1LOW")];
    const QString original = field->text();
    field->setText(text);
    QCOMPARE(field->text().size(), text.size());
    // The paste is not timed: the field lays out and paints its new text before the click.
    field->repaint();
    QCoreApplication::processEvents();

    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
      QElapsedTimer clock;
      FirstBoxPaint watch(clock);
      qApp->installEventFilter(&watch);
      clock.start();
      QTest::mouseClick(window_->controls().bCalc, Qt::LeftButton);  // returns after the box
      qApp->removeEventFilter(&watch);
      QVERIFY2(watch.nanoseconds >= 0, "no box was painted");
      ms.push_back(double(watch.nanoseconds) / 1e6);
    }
    QCOMPARE(field->text(), text);  // the field keeps the whole text
    field->setText(original);

    std::sort(ms.begin(), ms.end());
    qInfo("click to box, %s: median %.1f ms (min %.1f, max %.1f, %d runs)", QTest::currentDataTag(),
          ms[ms.size() / 2], ms.front(), ms.back(), kRuns);
  }

 private:
  std::unique_ptr<TfTessavar_V10> window_;
};

}  // namespace tessavar

QTEST_MAIN(tessavar::ErrorBoxBench)
#include "error_box_bench.moc"
