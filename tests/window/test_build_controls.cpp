// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Building the window's controls resolves, once, every control the handlers use: the typed
// pointers point at the controls of the right names, and a design that lacks one, or has it of
// another kind, stops the build at once with a logic_error.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <stdexcept>
#include <vector>

#include "commands/edit_box.h"
#include "commands/wire_materials.h"
#include "ui/clickable_label.h"
#include "ui/window_layout.h"
#include "window_test_support.h"

using namespace tessavar;

namespace {

QString Name(const QObject* control) {
  return control == nullptr ? QStringLiteral("(none)") : control->objectName();
}

QString Coil(CoilIndex k) {
  return QString::fromLatin1(CoilName(k));
}

// The design without the row named `name`.
std::vector<ControlDesign> Without(const QString& name) {
  std::vector<ControlDesign> design = MainWindowControls();
  std::erase_if(design, [&](const ControlDesign& row) { return row.name == name; });
  return design;
}

// The design with the row named `name` made a control of another kind.
std::vector<ControlDesign> WithKind(const QString& name, ControlKind kind) {
  std::vector<ControlDesign> design = MainWindowControls();
  for (ControlDesign& row : design) {
    if (row.name == name)
      row.kind = kind;
  }
  return design;
}

}  // namespace

class BuildControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::PrepareApplication(); }

  // Each typed pointer points at the control of its name, written out here.
  void typedControlsPointAtTheirNamedControls() {
    QWidget window;
    const BuiltControls built = BuildControls(&window, MainWindowControls());
    const WindowControls& c = built.controls;
    for (int i = 0; i < kInputCount; ++i) {
      const QString name = QString::fromStdString(ObjectName({EditBox::Table::kInput, i}));
      QCOMPARE(Name(c.inputs[i]), name);
      QCOMPARE(c.box({EditBox::Table::kInput, i}), c.inputs[i]);
    }
    for (int row = 0; row < kResultRowCount; ++row) {
      QCOMPARE(Name(c.results[row]),
               QString::fromStdString(ObjectName({EditBox::Table::kResult, row})));
      QCOMPARE(c.box({EditBox::Table::kResult, row}), c.results[row]);
    }
    const char* symbols[] = {"Cu", "Al", "Fe"};
    for (CoilIndex k : kCoils) {
      QCOMPARE(Name(c.Lambda[k]), QStringLiteral("eLambda") + Coil(k));
      QCOMPARE(Name(c.Roe[k]), QStringLiteral("eRoe") + Coil(k));
      QCOMPARE(Name(c.Ro[k]), QStringLiteral("eRo") + Coil(k));
      for (int m = 0; m < 3; ++m)
        QCOMPARE(Name(c.material[k][m]), QStringLiteral("rb") + symbols[m] + Coil(k));
    }
    for (int m = 0; m < 3; ++m) {
      QCOMPARE(Name(c.resistivityLabels[m]), QStringLiteral("lRoe") + symbols[m]);
      QCOMPARE(Name(c.densityLabels[m]), QStringLiteral("lRo") + symbols[m]);
      QCOMPARE(Name(c.packingLabels[m]), QStringLiteral("lLambda0%1").arg(m + 1));
    }
    const std::pair<const QObject*, const char*> single[] = {
        {c.lC01, "lC01"},         {c.lC03, "lC03"},       {c.lC04, "lC04"},
        {c.rbU, "rbU"},           {c.rbI, "rbI"},         {c.lSource1, "lSource1"},
        {c.lSource2, "lSource2"}, {c.eReady, "eReady"},   {c.bCalc, "bCalc"},
        {c.bClear, "bClear"},     {c.bMerrit, "bMerrit"}, {c.bbExit, "bbExit"},
    };
    for (const auto& [control, name] : single)
      QCOMPARE(Name(control), QString::fromLatin1(name));

    // Every edit box of the window, each once; those of the coil grid with the coil of their
    // column.
    QCOMPARE(static_cast<qsizetype>(built.edits.size()), window.findChildren<QLineEdit*>().size());
    int inGrid = 0;
    for (const CaptionedEdit& edit : built.edits) {
      const QString name = edit.edit->objectName();
      if (edit.edit->parentWidget()->objectName() != QLatin1String("gbCoil")) {
        QVERIFY2(!edit.coil, qPrintable(name));
        continue;
      }
      ++inGrid;
      QVERIFY2(edit.coil, qPrintable(name));
      QVERIFY2(name.endsWith(Coil(*edit.coil)), qPrintable(name));
    }
    QCOMPARE(inGrid, 10 * 3);
  }

  void aMissingControlStopsTheBuild_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");  // -1: the row is left out
    QTest::newRow("no Merritt button") << QStringLiteral("bMerrit") << -1;
    QTest::newRow("no HIGH iron button") << QStringLiteral("rbFeHIGH") << -1;
    QTest::newRow("no result field em") << QStringLiteral("em") << -1;
    QTest::newRow("no input field eRoHIGH") << QStringLiteral("eRoHIGH") << -1;
    QTest::newRow("no caption label of eb2") << QStringLiteral("lCoil_05") << -1;
    QTest::newRow("aluminium label that takes no click")
        << QStringLiteral("lRoeAl") << static_cast<int>(ControlKind::kLabel);
    QTest::newRow("source caption as an edit box")
        << QStringLiteral("lSource2") << static_cast<int>(ControlKind::kEdit);
  }

  void aMissingControlStopsTheBuild() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    const std::vector<ControlDesign> design =
        kind < 0 ? Without(name) : WithKind(name, static_cast<ControlKind>(kind));
    QCOMPARE(design.size() + (kind < 0 ? 1 : 0), MainWindowControls().size());
    QWidget window;
    try {
      BuildControls(&window, design);
      QFAIL("the controls were built");
    } catch (const std::logic_error& error) {
      QVERIFY2(QString::fromUtf8(error.what()).contains(name), error.what());
    }
  }
};

QTEST_MAIN(BuildControlsTest)
#include "test_build_controls.moc"
