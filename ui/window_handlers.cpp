// The main window's commands. The window connects each handler to its control and runs it
// through TfTessavar_V10::RunHandler, which shows any error it raises in the error box.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <string_view>

#include "Tessavar_V10.h"
#include "calculate_command.h"
#include "contact_details.h"
#include "format_general.h"
#include "merritt.h"
#include "parse_number.h"
#include "presets.h"

namespace tessavar {

namespace {

constexpr int kMerrittPrecision = 6;
constexpr int kMerrittExponentDigits = 6;

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label stays as wide as its caption, one line high.
void SetCaption(QLabel* label, const char* caption) {
  label->setText(QString::fromUtf8(caption));
  label->resize(label->sizeHint().width(), label->height());
}

// Sets `to` to the text of `from`, character for character.
void Copy(const QLineEdit* from, QLineEdit* to) {
  to->setText(from->text());
}

long double Parse(const QLineEdit* field, char32_t separator) {
  return ParseNumber(field->text().toUtf8().toStdString(), separator);
}

}  // namespace

void TfTessavar_V10::ClearResults() {
  for (QLineEdit* field : controls_.clearedSet)
    field->clear();
}

void TfTessavar_V10::bClearClick(QObject* /*Sender*/) {
  ClearResults();
  controls_.eReady->setText(Utf8(kStatusReady));
}

void TfTessavar_V10::bCalcClick(QObject* /*Sender*/) {
  const WindowControls& c = controls_;
  std::array<QByteArray, kInputCount> utf8;
  for (int i = 0; i < kCoilInputCount; ++i)
    utf8[i] = c.coilInputs[i]->text().toUtf8();
  utf8[kSourceInput] = c.eSource1->text().toUtf8();
  utf8[kSourceInput + 1] = c.ex->text().toUtf8();
  utf8[kSourceInput + 2] = c.ey->text().toUtf8();
  utf8[kSourceInput + 3] = c.ez->text().toUtf8();
  std::array<std::string_view, kInputCount> inputs;
  for (int i = 0; i < kInputCount; ++i)
    inputs[i] = {utf8[i].constData(), size_t(utf8[i].size())};

  const SourceKind kind = c.rbU->isChecked() ? skVoltage : skCurrent;
  const CalculateTextsResult result = CalculateFromTexts(model_, inputs, kind, separator_);
  using Outcome = CalculateTextsResult::Outcome;
  switch (result.outcome) {
    case Outcome::kConversionError:
      // Nothing on the window has changed yet.
      throw ConversionError(result.message);
    case Outcome::kInvalidInput:
      c.eReady->setText(Utf8(result.message));
      ClearResults();
      return;
    case Outcome::kArithmeticFault:
    case Outcome::kComputed:
      break;
  }
  c.eReady->setText(Utf8(kStatusWorking));
  for (int row = 0; row < result.produced; ++row)
    c.results[row]->setText(Utf8(result.texts[row]));
  if (result.outcome == Outcome::kArithmeticFault) {
    // The rows computed before the fault show their new texts; "Ждите ..." stays.
    throw std::runtime_error(result.message);
  }
  c.eReady->setText(Utf8(kStatusReady));
}

void TfTessavar_V10::WriteMaterial(CoilIndex k, int material) {
  controls_.Roe[k]->setText(LocalNumber(kWireMaterials[material].resistivity));
  controls_.Ro[k]->setText(LocalNumber(kWireMaterials[material].density));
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

// Reads the central coil into the model, field by field, stopping at the first text that does
// not convert.
void TfTessavar_V10::ReadCentralCoil() {
  const WindowControls& c = controls_;
  model_.a1[CENTER] = Parse(c.a1[CENTER], separator_);
  model_.a2[CENTER] = Parse(c.a2[CENTER], separator_);
  model_.H[CENTER] = Parse(c.H[CENTER], separator_);
  model_.D[CENTER] = Parse(c.D[CENTER], separator_);
  model_.Lambda[CENTER] = Parse(c.Lambda[CENTER], separator_);
  model_.Roe[CENTER] = Parse(c.Roe[CENTER], separator_);
  model_.Ro[CENTER] = Parse(c.Ro[CENTER], separator_);
}

// The Merritt layout: the outer coils derived from the central one. Only texts are written;
// the next Calculate reads them.
void TfTessavar_V10::bMerritClick(QObject* /*Sender*/) {
  const WindowControls& c = controls_;
  ReadCentralCoil();
  auto merrittText = [this](long double value) {
    return Utf8(FormatGeneral(value, kMerrittPrecision, kMerrittExponentDigits, separator_));
  };

  Copy(c.a1[CENTER], c.b1[CENTER]);
  Copy(c.a2[CENTER], c.b2[CENTER]);  // the central coil becomes square
  Copy(c.a1[CENTER], c.a1[LOW]);
  Copy(c.a1[CENTER], c.a1[HIGH]);
  c.a2[LOW]->setText(merrittText(MerrittOuterLength(model_)));
  c.a2[HIGH]->setText(merrittText(MerrittOuterLength(model_)));
  for (CoilIndex k : {LOW, HIGH})
    Copy(c.a1[k], c.b1[k]);
  for (CoilIndex k : {LOW, HIGH})
    Copy(c.a2[k], c.b2[k]);
  Copy(c.H[CENTER], c.H[LOW]);
  Copy(c.H[CENTER], c.H[HIGH]);
  Copy(c.D[CENTER], c.D[LOW]);
  Copy(c.D[CENTER], c.D[HIGH]);
  Copy(c.Lambda[CENTER], c.Lambda[LOW]);
  Copy(c.Lambda[CENTER], c.Lambda[HIGH]);
  c.z[LOW]->setText(merrittText(MerrittOffset(model_, LOW)));
  c.z[HIGH]->setText(merrittText(MerrittOffset(model_, HIGH)));
  Copy(c.Roe[CENTER], c.Roe[LOW]);
  Copy(c.Roe[CENTER], c.Roe[HIGH]);
  Copy(c.Ro[CENTER], c.Ro[LOW]);
  Copy(c.Ro[CENTER], c.Ro[HIGH]);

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
