// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// One Calculate through the real window: the click on bCalc, the handler, and the twenty result
// texts written, timed with QBENCHMARK. A benchmark, not a test: it is not registered with CTest.
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "ui/Tessavar_V10.h"
#include "ui/application.h"

namespace tessavar {

class CalculateClickBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetUpApplication(*qApp);
    window_ = std::make_unique<TfTessavar_V10>();
    ShowMainWindow(*window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanupTestCase() { window_.reset(); }

  // The last result written is the wire mass in em; it is emptied before every click so that
  // each measured click must write it again (the emptying is measured too, and costs little).
  void click() {
    const WindowControls& c = window_->controls();
    QLineEdit* last = c.results.back();
    QCOMPARE(last->objectName(), QStringLiteral("em"));
    QBENCHMARK {
      last->clear();
      QTest::mouseClick(c.bCalc, Qt::LeftButton);
      if (last->text().isEmpty())
        QFAIL("the click did not write the last result");
    }
    // The default inputs weigh 18.792 kg of wire, shown with four significant digits.
    QCOMPARE(last->text(), QStringLiteral("18.79").replace(u'.', QLocale::system().decimalPoint()));
    QCOMPARE(c.eReady->text(), QStringLiteral("Готов ..."));
  }

 private:
  std::unique_ptr<TfTessavar_V10> window_;
};

}  // namespace tessavar

QTEST_MAIN(tessavar::CalculateClickBench)
#include "calculate_click_bench.moc"
