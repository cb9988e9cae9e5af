// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The window's commands through its real controls: Calculate with each kind of outcome, Clear,
// the presets, the source captions, the contact labels, the Merritt layout and the decimal
// separator of the regional settings.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "calc/calculation.h"
#include "preset_expectations.h"
#include "window_test_support.h"

using namespace tessavar;
using testing::DefaultResult;
using testing::Density;
using testing::Resistivity;
using testing::ResultName;
using testing::U;
using enum testing::Material;

// Drives one window per test by object name, through clicks, key presses and texts set directly,
// and then reads the fields back. A test that must show what a command leaves alone takes a
// snapshot after its own preparation and compares it with one taken after the command; tests on
// handlers also clear the log first. Fields are often filled with marker texts beforehand, since a
// write that repeats the present text would not show as a change. init and cleanup give every test
// and data row a new window and restore the default locale, so no test depends on another's state.
class WindowCommandsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ObservedWindow> fixture_;

  // The name must be that of an existing line edit, because Text and Set use the returned pointer
  // without a check.
  QLineEdit* Edit(const char* name) const { return fixture_->Control<QLineEdit>(name); }
  QRadioButton* Radio(const char* name) const { return fixture_->Control<QRadioButton>(name); }
  QString Text(const char* name) const { return Edit(name)->text(); }
  // setText bypasses keyboard and focus, so it also fills fields that are disabled or read-only,
  // where key presses would not arrive.
  void Set(const char* name, const QString& text) { Edit(name)->setText(text); }
  // A missing control is recorded as a failure, but the macro returns from this helper alone and
  // the calling test carries on.
  void Click(const char* name) {
    QWidget* control = fixture_->Control(name);
    QVERIFY2(control != nullptr, name);
    // Qt drops mouse clicks on a disabled widget, so a push button is enabled first and stays
    // enabled afterwards. Labels and radio buttons are clicked in the state they are in.
    if (auto* button = qobject_cast<QPushButton*>(control))
      button->setEnabled(true);
    QTest::mouseClick(control, Qt::LeftButton);
  }
  // Clicks bCalc expecting an error box; returns its text. The record lives as long as the
  // fixture, so a box that comes late still has somewhere to go.
  QString CalculateExpectingBox() {
    // The watcher has to be armed before the click: the box appears and is closed while the click
    // is still being handled, and box_ is read right after it.
    testing::WatchForBox(box_, fixture_->window.get());
    Click("bCalc");
    // The marker differs from an empty text, so a box that never came fails the comparison with a
    // readable message.
    return box_.shown ? box_.text : QStringLiteral("<no box>");
  }
  // Declared after fixture_, this record would be destroyed before it; cleanup therefore drops the
  // window explicitly while the record still exists.
  testing::SeenBox box_;
  void ExpectDefaultResults(QChar separator = QLatin1Char('.')) {
    for (int row = 0; row < 20; ++row) {
      QCOMPARE(Text(ResultName(row)), DefaultResult(row, separator));
    }
  }
  // The new window is complete before the assignment destroys the old one, so a test can call this
  // to replace the window that init opened.
  void NewWindow(const QLocale& locale = QLocale::c()) {
    fixture_ = testing::OpenWindow(locale);
    QVERIFY(fixture_ != nullptr);
  }

 private slots:
  void init() { NewWindow(); }
  // The default locale belongs to the whole process, and one test below switches it to German. Qt
  // Test runs cleanup after a failed test too, so the next window starts from the "C" locale in
  // any case. The window goes first and never sees the locale being put back.
  void cleanup() {
    fixture_.reset();
    QLocale::setDefault(QLocale::c());
  }

  void defaultCalculateShowsTheKnownResults() {
    Click("bCalc");
    ExpectDefaultResults();
    QCOMPARE(Text("eReady"), U("Готов ..."));
  }

  // No button is clicked in this test, so the mass can only come from the Return key. One result
  // is enough to show that the command ran.
  void enterInAnInputCalculates() {
    Edit("eHLOW")->setFocus();
    QTest::keyClick(Edit("eHLOW"), Qt::Key_Return);
    QCOMPARE(Text("em"), DefaultResult(kRowMass));
  }

  // The rows fix what trimming does to the quoted text: blanks and tabs at the ends go, so " \t "
  // is named as '' just like an empty field, and " 1,5 " as '1,5'. A blank inside stays, as in '1
  // 000', and Cyrillic letters pass through unchanged.
  void textThatDoesNotConvertChangesNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::newRow("empty first field") << "ea1LOW"
                                       << ""
                                       << "'' is not a valid floating point value.";
    QTest::newRow("blanks and controls only") << "eDHIGH"
                                              << " \t "
                                              << "'' is not a valid floating point value.";
    QTest::newRow("comma with a point separator") << "eHCENTER"
                                                  << " 1,5 "
                                                  << "'1,5' is not a valid floating point value.";
    QTest::newRow("Cyrillic in the density")
        << "eRoHIGH" << U("медь") << U("'медь' is not a valid floating point value.");
    QTest::newRow("source value") << "eSource1"
                                  << "1 000"
                                  << "'1 000' is not a valid floating point value.";
  }
  void textThatDoesNotConvertChangesNothing() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, box);
    Click("bCalc");  // results on display, to see that they stay
    Set("eReady", QStringLiteral("typed by the user"));
    // The temporary byte array lives until the end of the full expression, which covers the
    // lookup; a pointer kept from it for later lines would dangle.
    const QString original = Text(field.toLatin1().constData());
    Set(field.toLatin1().constData(), text);
    // Taken after the bad text is in place, so an empty list of changes also means that the field
    // keeps what was typed, blanks included.
    const auto before = testing::Snapshot(*fixture_->window);
    QCOMPARE(CalculateExpectingBox(), box);
    QCOMPARE(testing::Changed(before, testing::Snapshot(*fixture_->window)), QStringList{});
    // The window goes on: with the field mended, Calculate computes again.
    Set(field.toLatin1().constData(), original);
    Click("bCalc");
    QCOMPARE(Text("eReady"), U("Готов ..."));
    ExpectDefaultResults();
  }

  // Two calculations are needed: the first puts results and a changed hole width on display, the
  // second fails validation. The 1.18 is 0.02 below the 1.2 typed as the outer width.
  void validationFailureEmptiesTheResultsButKeepsTheHoleWidths() {
    Set("eb2LOW", QStringLiteral("1.2"));
    Click("bCalc");
    QCOMPARE(Text("eb1LOW"), QStringLiteral("1.18"));
    // Exactly 1 is the boundary case: the condition in the message is strict, so 1 itself is
    // refused.
    Set("eLambdaHIGH", QStringLiteral("1"));
    // With the same gap of 0.02, a width of 1.01 would give 0.99. The 1.18 still shown at the end
    // proves that the failed run did not recompute it.
    Set("eb2LOW", QStringLiteral("1.01"));
    Click("bCalc");
    QCOMPARE(Text("eReady"), U("Введите Lambda[HIGH] < 1"));
    // The loop starts at row 3 because the hole widths come first and are not emptied.
    for (int row = 3; row < 20; ++row)
      QVERIFY2(Text(ResultName(row)).isEmpty(), ResultName(row));
    QCOMPARE(Text("eb1LOW"), QStringLiteral("1.18"));
    QCOMPARE(Text("eb1CENTER"), QStringLiteral("0.99"));
  }

  void clearEmptiesTheResultsOnly() {
    Click("bCalc");
    // Calculate leaves the status at the text Clear also writes, so without this marker the status
    // would be missing from the list of changes.
    Set("eReady", QStringLiteral("typed"));
    const auto before = testing::Snapshot(*fixture_->window);
    Click("bClear");
    QStringList expected;
    // Rows 3 to 19 make 17 results; with the status line, 18 changes are expected. A hole width or
    // an input among the changes would fail the comparison.
    for (int row = 3; row < 20; ++row)
      expected << QString::fromLatin1(ResultName(row));
    expected << QStringLiteral("eReady");
    QStringList changed = testing::Changed(before, testing::Snapshot(*fixture_->window));
    // Both lists are sorted because the order in which the changes are reported does not matter
    // here.
    changed.sort();
    expected.sort();
    QCOMPARE(changed, expected);
    for (int row = 3; row < 20; ++row)
      QVERIFY(Text(ResultName(row)).isEmpty());
    QCOMPARE(Text("eReady"), U("Готов ..."));
    Click("bCalc");
    ExpectDefaultResults();
  }

  // Every input box reaches its own value of the model and every result its own box: three
  // unequal coils, none square, at a point off the axis, typed into the window.
  void unequalCoilsThroughTheWindow() {
    const auto& reference = testing::ReferenceCase("LaboratoryCoilsVoltageSourceAtFirstPoint");
    for (const auto& [name, text] : testing::ReferenceInputs(reference))
      Set(name.c_str(), QString::fromStdString(text));
    Click("bCalc");
    for (int row = 0; row < kResultRowCount; ++row)
      QCOMPARE(Text(ResultName(row)), U(reference.texts[row]));
  }

  // The kind of source reaches the command: every result as for a current source of 2 A.
  void currentSourceThroughTheWindow() {
    Radio("rbI")->setChecked(true);  // disabled in the window; a command can still check it
    // The captions swap with the kind of source while the value read stays in the first field:
    // eSource1 holds the current under rbI and the voltage under rbU.
    QCOMPARE(fixture_->Control<QLabel>("lSource1")->text(), U("Ток I, А"));
    QCOMPARE(fixture_->Control<QLabel>("lSource2")->text(), U("Напряжение U, В"));
    Set("eSource1", QString::fromLatin1(testing::kDefaultCurrentCase.source));
    Click("bCalc");
    for (int row = 0; row < kResultRowCount; ++row)
      QCOMPARE(Text(ResultName(row)), U(testing::kDefaultCurrentCase.texts[row]));
    Radio("rbU")->setChecked(true);
    QCOMPARE(fixture_->Control<QLabel>("lSource1")->text(), U("Напряжение U, В"));
    QCOMPARE(fixture_->Control<QLabel>("lSource2")->text(), U("Ток I, А"));
  }

  // After every switch each source caption is as wide as its new text: the longer text is not
  // clipped to the width of the shorter one, nor the shorter left in the width of the longer.
  void sourceCaptionsFitTheirTextAfterEverySwitch() {
    // Three switches take both captions through both directions: at each one, one caption grows
    // from the short text to the long and the other shrinks.
    for (const char* radio : {"rbI", "rbU", "rbI"}) {
      Radio(radio)->setChecked(true);
      for (const char* name : {"lSource1", "lSource2"}) {
        auto* label = fixture_->Control<QLabel>(name);
        // Measured with the label's own font, so the expected width follows whatever font the
        // machine provides and no pixel count is written down.
        const int textWidth = label->fontMetrics().size(Qt::TextSingleLine, label->text()).width();
        QVERIFY2(label->width() == textWidth,
                 qPrintable(QStringLiteral("%1 after %2: %3 px for a text of %4 px")
                                .arg(QLatin1String(name), QLatin1String(radio))
                                .arg(label->width())
                                .arg(textWidth)));
      }
    }
  }

  // Three faults follow one another in the same window, each mended before the next, to show that
  // a fault leaves nothing behind that spoils a later calculation.
  void arithmeticFaultsThenANormalCalculate() {
    for (const ResultField& result : kResultFields)
      Set(result.name.data(), QStringLiteral("old"));
    // The text converts to a number that is tiny but not zero, so the conversion box does not come
    // and the fault arises in the arithmetic. The status stays at its waiting text because the
    // command never reaches the final one, and the "old" markers show that no result had been
    // written yet.
    Set("eDLOW", QStringLiteral("1E-1300"));
    QCOMPARE(CalculateExpectingBox(), QStringLiteral("Floating point division by zero."));
    QCOMPARE(Text("eReady"), U("Ждите ..."));
    for (const ResultField& result : kResultFields)
      QCOMPARE(Text(result.name.data()), QStringLiteral("old"));

    // The diameter is mended first, or the division by zero could come again and hide the
    // overflow.
    Set("eDLOW", QStringLiteral("0.001"));
    for (const char* field : {"eRoeLOW", "eRoeCENTER", "eRoeHIGH"})
      Set(field, QStringLiteral("1E-4000"));
    QCOMPARE(CalculateExpectingBox(), QStringLiteral("Floating point overflow."));
    QCOMPARE(Text("eReady"), U("Ждите ..."));
    for (const ResultField& result : kResultFields)
      QCOMPARE(Text(result.name.data()), QStringLiteral("old"));

    // A field point on a side of the central loop: the rows before the field are written.
    for (const char* field : {"eRoeLOW", "eRoeCENTER", "eRoeHIGH"})
      Set(field, Resistivity(kCopper));
    Set("ex", QStringLiteral("0.5"));
    QCOMPARE(CalculateExpectingBox(), QStringLiteral("Invalid floating point operation."));
    QCOMPARE(Text("eReady"), U("Ждите ..."));
    // Results appear as the calculation proceeds, so this fault leaves a mixture: rows 0 to 13 are
    // new and rows 14 to 19 keep "old". A validation failure, by contrast, empties the rows from 3
    // on.
    for (int row = 0; row < 14; ++row)
      QCOMPARE(Text(ResultName(row)), DefaultResult(row));
    for (int row = 14; row < 20; ++row)
      QCOMPARE(Text(ResultName(row)), QStringLiteral("old"));

    Set("ex", QStringLiteral("0"));
    Click("bCalc");
    ExpectDefaultResults();
    QCOMPARE(Text("eReady"), U("Готов ..."));
  }

  void materialLabelsSetEveryCoil() {
    Click("bCalc");
    const auto before = testing::Snapshot(*fixture_->window);
    // Cleared after Calculate, so that the log holds nothing but the handlers the label sets off.
    fixture_->log->Clear();
    Click("lRoeAl");
    for (const char* coil : {"LOW", "CENTER", "HIGH"}) {
      const QByteArray k(coil);
      QVERIFY(Radio(("rbAl" + k).constData())->isChecked());
      QVERIFY(!Radio(("rbCu" + k).constData())->isChecked());
      QCOMPARE(Text(("eRoe" + k).constData()), Resistivity(kAluminium));
      QCOMPARE(Text(("eRo" + k).constData()), Density(kAluminium));
    }
    // The label's handler runs first, then checking a new button in each coil sets off that
    // button's own handler, in the order LOW, CENTER, HIGH. All three appear because all coils
    // were copper before; a coil that already had aluminium would add no entry.
    QCOMPARE(fixture_->log->handlers,
             (QStringList{"lRoeAlClick", "rbAlLOWClick", "rbAlCENTERClick", "rbAlHIGHClick"}));
    // Results and status stay.
    const auto after = testing::Snapshot(*fixture_->window);
    for (const ResultField& result : kResultFields)
      QCOMPARE(after[result.name.data()], before[result.name.data()]);
    QCOMPARE(after["eReady"], before["eReady"]);

    Click("lRoFe");  // a density label sets the resistivity too
    for (const char* field : {"eRoeLOW", "eRoeCENTER", "eRoeHIGH"})
      QCOMPARE(Text(field), Resistivity(kIron));
    for (const char* field : {"eRoLOW", "eRoCENTER", "eRoHIGH"})
      QCOMPARE(Text(field), Density(kIron));
  }

  void materialButtonsOfOneCoil() {
    // The typed text differs from copper's stock text, so a handler that ran by mistake would
    // overwrite it visibly.
    Set("eRoeLOW", QStringLiteral("1.7E-8"));
    fixture_->log->Clear();
    Click("rbCuLOW");  // already checked: nothing runs
    QCOMPARE(Text("eRoeLOW"), QStringLiteral("1.7E-8"));
    QVERIFY(fixture_->log->handlers.isEmpty());
    Click("rbAlLOW");
    QCOMPARE(Text("eRoeLOW"), Resistivity(kAluminium));
    QCOMPARE(Text("eRoCENTER"), Density(kCopper));  // the other coils keep theirs
    Click("rbCuLOW");
    QCOMPARE(Text("eRoeLOW"), Resistivity(kCopper));
    QCOMPARE(Text("eRoLOW"), Density(kCopper));

    Set("eRoeLOW", QStringLiteral("1.7E-8"));
    Click("lRoeCu");  // every button checked already, yet the label writes the texts
    QCOMPARE(Text("eRoeLOW"), Resistivity(kCopper));

    // Arrow keys go to the focused widget, so the checked button needs the focus before the key
    // press. This path has no mouse click, yet the stock texts must follow.
    Radio("rbCuHIGH")->setFocus();
    QTest::keyClick(Radio("rbCuHIGH"), Qt::Key_Down);  // the keyboard checks the next button
    QVERIFY(Radio("rbAlHIGH")->isChecked());
    QCOMPARE(Text("eRoeHIGH"), Resistivity(kAluminium));
    QCOMPARE(Text("eRoHIGH"), Density(kAluminium));
  }

  void packingFactorAndContactLabels() {
    const auto before = testing::Snapshot(*fixture_->window);
    Click("lLambda02");
    QStringList changed = testing::Changed(before, testing::Snapshot(*fixture_->window));
    changed.sort();
    // Sorted by name, hence CENTER, HIGH, LOW and not the order of the coils.
    QCOMPARE(changed, (QStringList{"eLambdaCENTER", "eLambdaHIGH", "eLambdaLOW"}));
    for (const char* field : {"eLambdaLOW", "eLambdaCENTER", "eLambdaHIGH"})
      QCOMPARE(Text(field), QStringLiteral("0.65"));
    Click("lLambda01");
    QCOMPARE(Text("eLambdaCENTER"), QStringLiteral("0.55"));
    Click("lLambda03");
    QCOMPARE(Text("eLambdaHIGH"), QStringLiteral("0.75"));

    Click("lC01");
    QCOMPARE(Text("eReady"), U("С уважением"));
    Click("lC03");
    // The expected text is taken from the caption itself: the prefix joined to the status must
    // give the whole caption, so the click has to copy the caption without its prefix.
    QCOMPARE(U("E-mail: ") + Text("eReady"), fixture_->Control<QLabel>("lC03")->text());
    Click("lC04");
    QCOMPARE(U("Сайт: ") + Text("eReady"), fixture_->Control<QLabel>("lC04")->text());
    const auto settled = testing::Snapshot(*fixture_->window);
    // These labels have no effect: after all five clicks the window must equal the snapshot, the
    // status from lC04 included.
    for (const char* label : {"lC02", "lC05", "lC06", "lP01", "lCoil_18"})
      Click(label);
    QCOMPARE(testing::Changed(settled, testing::Snapshot(*fixture_->window)), QStringList{});
  }

  void merrittLayout_data() {
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("a2");
    QTest::addColumn<QString>("a2out");
    QTest::addColumn<QString>("zLow");
    QTest::addColumn<QString>("zHigh");
    // The outer length is a1 + 1.95 * (a2 - a1) = 0.99 + 1.95 * 0.02 = 1.029, and the offset is
    // 0.2053 * (a1 + a2) = 0.2053 * 2 = 0.4106, negative for the lower coil.
    QTest::newRow("defaults") << "0.99"
                              << "1.01"
                              << "1.029"
                              << "-0.4106"
                              << "0.4106";
    QTest::newRow("blanks around a1") << " 1 "
                                      << "2"
                                      << "2.95"
                                      << "-0.6159"
                                      << "0.6159";
  }
  void merrittLayout() {
    QFETCH(QString, a1);
    QFETCH(QString, a2);
    QFETCH(QString, a2out);
    QFETCH(QString, zLow);
    QFETCH(QString, zHigh);
    Click("bCalc");
    Set("ea1CENTER", a1);
    Set("ea2CENTER", a2);
    // Differs from a2 in both rows, so the command's write of a2 into this field can be seen.
    Set("eb2CENTER", QStringLiteral("1.5"));
    const auto before = testing::Snapshot(*fixture_->window);
    fixture_->log->Clear();
    Click("bMerrit");
    // a1 is copied as text, not as a number: " 1 " arrives with its blanks, while the computed
    // lengths and offsets below come out in plain form.
    for (const char* field : {"ea1LOW", "ea1HIGH", "eb1LOW", "eb1CENTER", "eb1HIGH"})
      QCOMPARE(Text(field), a1);
    for (const char* field : {"ea2LOW", "ea2HIGH", "eb2LOW", "eb2HIGH"})
      QCOMPARE(Text(field), a2out);
    QCOMPARE(Text("eb2CENTER"), a2);
    QCOMPARE(Text("ezLOW"), zLow);
    QCOMPARE(Text("ezHIGH"), zHigh);
    // The central coil is the origin of the two offsets and does not move.
    QCOMPARE(Text("ezCENTER"), QStringLiteral("0"));
    for (const char* coil : {"LOW", "HIGH"}) {
      const QByteArray k(coil);
      QCOMPARE(Text(("eH" + k).constData()), QStringLiteral("0.03"));
      QCOMPARE(Text(("eD" + k).constData()), QStringLiteral("0.001"));
      QCOMPARE(Text(("eLambda" + k).constData()), QStringLiteral("0.6"));
      QCOMPARE(Text(("eRoe" + k).constData()), Resistivity(kCopper));
      QCOMPARE(Text(("eRo" + k).constData()), Density(kCopper));
      QVERIFY(Radio(("rbCu" + k).constData())->isChecked());
    }
    QCOMPARE(fixture_->log->handlers, QStringList{"bMerritClick"});  // copper was checked already
    // Results and status stay on display.
    const auto after = testing::Snapshot(*fixture_->window);
    for (int row = 3; row < 20; ++row)
      QCOMPARE(after[ResultName(row)], before[ResultName(row)]);
    QCOMPARE(after["eReady"], before["eReady"]);
  }

  // The command copies the central texts first and then checks the material buttons. A button that
  // changes runs its handler, which replaces the copies with stock texts; one that is checked
  // already runs nothing. The two clicks below show both outcomes.
  void merrittMaterialOfTheOuterCoils() {
    // The central coil aluminium with a typed resistivity; the outer coils change material and
    // take the stock texts.
    Click("rbAlCENTER");
    // Typed after the material click, since that button's handler would write aluminium's stock
    // text over it.
    Set("eRoeCENTER", QStringLiteral("2.8E-8"));
    Click("bMerrit");
    for (const char* coil : {"LOW", "HIGH"}) {
      const QByteArray k(coil);
      QVERIFY(Radio(("rbAl" + k).constData())->isChecked());
      QCOMPARE(Text(("eRoe" + k).constData()), Resistivity(kAluminium));
      QCOMPARE(Text(("eRo" + k).constData()), Density(kAluminium));
    }
    // Outer coils aluminium already: they keep the copied central texts.
    Set("eRoCENTER", QStringLiteral("2700"));
    Click("bMerrit");
    for (const char* coil : {"LOW", "HIGH"}) {
      const QByteArray k(coil);
      QCOMPARE(Text(("eRoe" + k).constData()), QStringLiteral("2.8E-8"));
      QCOMPARE(Text(("eRo" + k).constData()), QStringLiteral("2700"));
    }
  }

  void merrittStopsAtATextThatDoesNotConvert() {
    // A valid a1 that differs from the default: had the command copied it before converting the
    // diameter, the outer coils would show a change.
    Set("ea1CENTER", QStringLiteral("1"));
    Set("eDCENTER", QStringLiteral("1 mm"));
    const auto before = testing::Snapshot(*fixture_->window);
    testing::SeenBox seen;
    testing::WatchForBox(seen, fixture_->window.get());
    Click("bMerrit");
    QCOMPARE(seen.text, QStringLiteral("'1 mm' is not a valid floating point value."));
    QCOMPARE(testing::Changed(before, testing::Snapshot(*fixture_->window)), QStringList{});
  }

  void commaSeparatorFromTheRegionalSettings() {
    // Replaces the window from init; the locale has to be given at opening for the default texts
    // to be written with a comma.
    NewWindow(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(Text("ea1LOW"), QStringLiteral("0,99"));
    QCOMPARE(Text("eRoeHIGH"), Resistivity(kCopper).replace(QLatin1Char('.'), QLatin1Char(',')));
    QCOMPARE(Text("eb1CENTER"), QStringLiteral("0,99"));
    // A whole number has no separator and reads the same in both locales.
    QCOMPARE(Text("ezLOW"), QStringLiteral("-1"));
    QCOMPARE(Text("eReady"), U("Готов ..."));
    QCOMPARE(fixture_->Control<QLabel>("lRoeCu")->text(), U("Медь (Cu) 1.67E-8"));  // captions stay
    Click("bCalc");
    ExpectDefaultResults(QLatin1Char(','));
    Click("lLambda01");
    QCOMPARE(Text("eLambdaLOW"), QStringLiteral("0,55"));
    Click("lRoeAl");
    QCOMPARE(Text("eRoeCENTER"),
             Resistivity(kAluminium).replace(QLatin1Char('.'), QLatin1Char(',')));
    Click("bMerrit");
    // The same 1.029 as with a point: the central texts "0,99" and "1,01" are read with the comma,
    // and the result is written with it.
    QCOMPARE(Text("ea2LOW"), QStringLiteral("1,029"));

    // A text typed with a point is not a number here, and nothing changes.
    Set("ea1LOW", QStringLiteral("0.99"));
    const auto before = testing::Snapshot(*fixture_->window);
    QCOMPARE(CalculateExpectingBox(),
             QStringLiteral("'0.99' is not a valid floating point value."));
    QCOMPARE(testing::Changed(before, testing::Snapshot(*fixture_->window)), QStringList{});
  }

  // The window keeps the separator it has read and reads it again on a LocaleChange event, so
  // changing the default locale alone has no effect on it.
  void separatorIsReadAgainWhenTheSettingsChange() {
    QCOMPARE(fixture_->window->decimalSeparator(), U'.');
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(fixture_->window->decimalSeparator(), U'.');  // not before the notice
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers at once and takes no ownership, so the event may live on the stack and
    // the next line already sees the new separator.
    QCoreApplication::sendEvent(fixture_->window.get(), &change);
    QCOMPARE(fixture_->window->decimalSeparator(), U',');
    // Texts already written stay; the defaults with "." are now rejected, presets use ",".
    QCOMPARE(Text("ea1LOW"), QStringLiteral("0.99"));
    // The box names 0.99 because ea1LOW is the first field Calculate reads, and it stops at the
    // first text that does not convert.
    QCOMPARE(CalculateExpectingBox(),
             QStringLiteral("'0.99' is not a valid floating point value."));
    Click("lLambda03");
    QCOMPARE(Text("eLambdaLOW"), QStringLiteral("0,75"));
  }
};

// The class is declared in a source file, so its generated meta-object code has to be included
// below it; the test slots are found through that.
QTEST_MAIN(WindowCommandsTest)
#include "test_window_commands.moc"
