// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The main window's commands. They read the texts of the fields, call the commands on texts and
// write what those return; a conversion error or a fault is shown in the error box here. The
// window connects each handler to its control and runs it through TfTessavar_V10::RunHandler,
// whose guard shows any exception nobody expected in the same box.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <string_view>

#include "commands/calculate_command.h"
#include "commands/merritt_command.h"
#include "ui/Tessavar_V10.h"
#include "ui/build_settings.h"
#include "ui/error_box.h"
#include "ui/presets.h"

namespace tessavar {

namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label stays as wide as its caption, one line high.
void SetCaption(QLabel* label, const char* caption) {
  label->setText(QString::fromUtf8(caption));
  label->resize(label->sizeHint().width(), label->height());
}

// The texts of the input fields, in reading order, as UTF-8.
struct InputTextsOf {
  explicit InputTextsOf(const WindowControls& c) {
    for (int i = 0; i < kInputCount; ++i) {
      utf8[i] = c.inputs[i]->text().toUtf8();
      views[i] = {utf8[i].constData(), static_cast<std::size_t>(utf8[i].size())};
    }
  }
  std::array<QByteArray, kInputCount> utf8;
  std::array<std::string_view, kInputCount> views;
};

}  // namespace

void TfTessavar_V10::ClearResults() {
  for (const ResultField& field : kResultFields) {
    if (field.cleared)
      controls_.results[field.row]->clear();
  }
}

void TfTessavar_V10::bClearClick(QObject* /*Sender*/) {
  ClearResults();
  controls_.eReady->setText(Utf8(kStatusReady));
}

void TfTessavar_V10::bCalcClick(QObject* /*Sender*/) {
  const WindowControls& c = controls_;
  const InputTextsOf texts(c);
  const SourceKind kind = c.rbU->isChecked() ? skVoltage : skCurrent;
  const CalculateTextsResult result = CalculateFromTexts(model_, texts.views, kind, separator_);
  switch (result.outcome) {
    case CommandOutcome::kConversionError:
      // Nothing on the window has changed.
      ShowErrorBox(this, Utf8(result.message));
      return;
    case CommandOutcome::kInvalidInput:
      c.eReady->setText(Utf8(result.message));
      ClearResults();
      return;
    case CommandOutcome::kArithmeticFault:
    case CommandOutcome::kComputed:
      break;
  }
  c.eReady->setText(Utf8(kStatusWorking));
  for (int row = 0; row < result.produced; ++row)
    c.results[row]->setText(Utf8(result.texts[row]));
  if (result.outcome == CommandOutcome::kArithmeticFault) {
    // The rows computed before the fault show their new texts; "Ждите ..." stays.
    ShowErrorBox(this, Utf8(result.message));
    return;
  }
  c.eReady->setText(Utf8(kStatusReady));
}

void TfTessavar_V10::WriteMaterial(CoilIndex k, int material) {
  controls_.Roe[k]->setText(LocalNumber(Utf8(kWireMaterials[material].resistivity)));
  controls_.Ro[k]->setText(LocalNumber(Utf8(kWireMaterials[material].density)));
}

// A reference label: checks the material for each coil in turn (which runs the button's own
// handler when it was not checked) and then writes the material's texts itself, so that they
// are restored even where the button was checked already.
void TfTessavar_V10::SelectMaterialEverywhere(int material) {
  for (CoilIndex k : kCoils) {
    controls_.material[k][material]->setChecked(true);
    WriteMaterial(k, material);
  }
}

void TfTessavar_V10::rbCuLOWClick(QObject* /*Sender*/) {
  WriteMaterial(LOW, kCopper);
}
void TfTessavar_V10::rbAlLOWClick(QObject* /*Sender*/) {
  WriteMaterial(LOW, kAluminium);
}
void TfTessavar_V10::rbFeLOWClick(QObject* /*Sender*/) {
  WriteMaterial(LOW, kIron);
}
void TfTessavar_V10::rbCuCENTERClick(QObject* /*Sender*/) {
  WriteMaterial(CENTER, kCopper);
}
void TfTessavar_V10::rbAlCENTERClick(QObject* /*Sender*/) {
  WriteMaterial(CENTER, kAluminium);
}
void TfTessavar_V10::rbFeCENTERClick(QObject* /*Sender*/) {
  WriteMaterial(CENTER, kIron);
}
void TfTessavar_V10::rbCuHIGHClick(QObject* /*Sender*/) {
  WriteMaterial(HIGH, kCopper);
}
void TfTessavar_V10::rbAlHIGHClick(QObject* /*Sender*/) {
  WriteMaterial(HIGH, kAluminium);
}
void TfTessavar_V10::rbFeHIGHClick(QObject* /*Sender*/) {
  WriteMaterial(HIGH, kIron);
}

void TfTessavar_V10::lRoeCuClick(QObject* /*Sender*/) {
  SelectMaterialEverywhere(kCopper);
}
void TfTessavar_V10::lRoeAlClick(QObject* /*Sender*/) {
  SelectMaterialEverywhere(kAluminium);
}
void TfTessavar_V10::lRoeFeClick(QObject* /*Sender*/) {
  SelectMaterialEverywhere(kIron);
}
void TfTessavar_V10::lRoCuClick(QObject* /*Sender*/) {
  SelectMaterialEverywhere(kCopper);
}
void TfTessavar_V10::lRoAlClick(QObject* /*Sender*/) {
  SelectMaterialEverywhere(kAluminium);
}
void TfTessavar_V10::lRoFeClick(QObject* /*Sender*/) {
  SelectMaterialEverywhere(kIron);
}

void TfTessavar_V10::WritePackingFactor(int preset) {
  for (CoilIndex k : kCoils)
    controls_.Lambda[k]->setText(LocalNumber(kPackingFactors[preset]));
}

void TfTessavar_V10::lLambda01Click(QObject* /*Sender*/) {
  WritePackingFactor(0);
}
void TfTessavar_V10::lLambda02Click(QObject* /*Sender*/) {
  WritePackingFactor(1);
}
void TfTessavar_V10::lLambda03Click(QObject* /*Sender*/) {
  WritePackingFactor(2);
}

void TfTessavar_V10::lC01Click(QObject* /*Sender*/) {
  controls_.eReady->setText(Utf8(kRegards));
}
void TfTessavar_V10::lC03Click(QObject* /*Sender*/) {
  controls_.eReady->setText(Utf8(contact::kEmail));
}
void TfTessavar_V10::lC04Click(QObject* /*Sender*/) {
  controls_.eReady->setText(Utf8(contact::kWeb));
}

void TfTessavar_V10::WriteSourceCaptions(bool voltageSource) {
  const SourceCaptions& captions = voltageSource ? kVoltageSourceCaptions : kCurrentSourceCaptions;
  SetCaption(controls_.lSource1, captions.given);
  SetCaption(controls_.lSource2, captions.derived);
}

void TfTessavar_V10::rbUClick(QObject* /*Sender*/) {
  WriteSourceCaptions(true);
}
void TfTessavar_V10::rbIClick(QObject* /*Sender*/) {
  WriteSourceCaptions(false);
}

// The Merritt layout: the outer coils derived from the central one. Only texts are written;
// the next Calculate reads them.
void TfTessavar_V10::bMerritClick(QObject* /*Sender*/) {
  const WindowControls& c = controls_;
  const MerrittTextsResult result = MerrittFromTexts(model_, InputTextsOf(c).views, separator_);
  for (const TextWrite& write : result.writes)
    c.box(write.field)->setText(write.source ? c.box(*write.source)->text() : Utf8(write.text));
  if (result.outcome != CommandOutcome::kComputed) {
    // A text that did not convert (nothing written) or a fault (the writes before it made).
    ShowErrorBox(this, Utf8(result.message));
    return;
  }

  // The outer coils take the central material. A button that becomes checked runs its handler,
  // which writes the stock texts over the copies; one already checked keeps the copies.
  for (int material : {kCopper, kAluminium, kIron}) {
    if (c.material[CENTER][material]->isChecked()) {
      c.material[LOW][material]->setChecked(true);
      c.material[HIGH][material]->setChecked(true);
    }
  }
}

}  // namespace tessavar
