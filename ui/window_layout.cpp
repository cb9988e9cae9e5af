// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/window_layout.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <limits>
#include <stdexcept>

#include "calc/coil_system.h"
#include "commands/input_fields.h"
#include "commands/wire_materials.h"
#include "ui/art_resources.h"
#include "ui/build_settings.h"
#include "ui/clickable_label.h"
#include "ui/radio_tab_stop.h"

namespace tessavar {

namespace {

using enum ControlKind;

constexpr int kLabelHeight = 13;
constexpr QSize kEditSize(81, 21);
constexpr QSize kRadioSize(97, 17);
constexpr QColor kPurple(0x80, 0x00, 0x80);
constexpr QColor kMaroon(0x80, 0x00, 0x00);

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A control of the design written out by itself: the window's own controls and the odd ones.
struct Placed {
  ControlKind kind;
  const char* name;
  const char* parent;
  int left, top, width, height;
  const char* text;
  int tab = -1;
  bool enabled = true;
  bool checked = false;
  QColor captionColor = {};
};

constexpr Placed kWindowControls[] = {
    {kImage, "Image1", "", 16, 8, 361, 185, ""},
    {kGroupBox, "gbProgramName", "", 384, 8, 409, 113,
     "Программа Tessavar System (Tessavar_System) V1.0:", 7, true, false, kPurple},
    {kGroupBox, "gbContact", "", 808, 8, 193, 113, "Контактная информация:", 8, true, false,
     kMaroon},
    {kGroupBox, "gbRoe", "", 384, 128, 209, 65, "Удельное сопротивление Roe, Ом*м:", 9},
    {kGroupBox, "gbRo", "", 608, 128, 185, 65, "Плотность Ro, кг/куб. м:", 10},
    {kGroupBox, "gbLambda", "", 808, 128, 193, 65, "Фактор упаковки Lambda:", 11},
    {kGroupBox, "gbCoil", "", 16, 200, 577, 409, "Параметры катушек:", 3},
    {kGroupBox, "gbProcess", "", 608, 200, 393, 433, "Расчетные значения:", 6},
    {kGroupBox, "gbSource", "", 16, 616, 289, 113, "Параметры источника питания:", 4},
    {kGroupBox, "gbXYZ", "", 312, 616, 281, 113, "Координаты точки расчета магнитной индукции", 5},
    {kEdit, "eReady", "", 608, 648, 393, 21, "Готов ...", 12},
    {kButton, "bCalc", "", 624, 696, 75, 25, "Расчет", 0},
    {kButton, "bClear", "", 768, 696, 75, 25, "Очистить", 1},
    {kExitButton, "bbExit", "", 912, 696, 75, 25, "Выход", 2},
};

// The coil box is a grid: a caption label at Left 8 and one control per coil in the columns
// LOW, CENTER and HIGH.
constexpr std::array<int, 3> kCoilColumnLeft = {192, 320, 448};

// One parameter row of the coil grid: the row's label sits 8 pixels below its edit boxes' Top.
// The input fields start with their default texts (kInputFields); `texts` are those of a row
// that is no input.
struct CoilParameterRow {
  const char* label;
  const char* caption;
  const char* editPrefix;  // the edit boxes are named prefix + coil name, e.g. ea1LOW
  int editTop;
  std::array<const char*, 3> texts;
  std::array<int, 3> tabs;
  std::array<bool, 3> enabled = {true, true, true};
};

constexpr CoilParameterRow kCoilParameterRows[] = {
    {"lCoil_02", "Длина отверстия a1 [INDEX], м", "ea1", 40, {"", "", ""}, {0, 11, 22}},
    {"lCoil_03", "Длина катушуки a2 [INDEX], м", "ea2", 64, {"", "", ""}, {1, 12, 23}},
    {"lCoil_04",
     "Ширина отверстия b1 [INDEX], м",
     "eb1",
     88,
     {"0.99", "0.99", "0.99"},
     {2, 13, 24},
     {false, false, false}},
    {"lCoil_05", "Ширина катушки b2 [INDEX], м", "eb2", 112, {"", "", ""}, {3, 14, 25}},
    {"lCoil_06", "Высота катушки H [INDEX], м", "eH", 136, {"", "", ""}, {4, 15, 26}},
    {"lCoil_07", "Диаметр провода D [INDEX], м", "eD", 160, {"", "", ""}, {5, 16, 27}},
    {"lCoil_08", "Фактор упаковки Lambda [INDEX]", "eLambda", 184, {"", "", ""}, {6, 17, 28}},
    {"lCoil_09",
     "Сдвиг от центра z [INDEX], м",
     "ez",
     208,
     {"", "", ""},
     {7, 18, 29},
     {true, false, true}},
    {"lCoil_Roe", "Roe [INDEX], Ом*м", "eRoe", 312, {"", "", ""}, {9, 20, 31}},
    {"lCoil_Ro", "Ro [INDEX], кг/куб. м", "eRo", 336, {"", "", ""}, {10, 21, 32}},
};

constexpr Placed kCoilBoxOthers[] = {
    {kLabel, "lCoil_01", "gbCoil", 8, 24, 0, 0, "INDEX (Расположение катушки):"},
    {kLabel, "lCoil_15", "gbCoil", 192, 24, 0, 0, "LOW (Нижняя)"},
    {kLabel, "lCoil_16", "gbCoil", 320, 24, 0, 0, "CENTER (Центр.)"},
    {kLabel, "lCoil_17", "gbCoil", 448, 24, 0, 0, "HIGH (Верхняя)"},
    {kLabel, "lCoil_10", "gbCoil", 8, 240, 0, 0, "Выберите материал"},
    {kLabel, "lCoil_11", "gbCoil", 8, 256, 0, 0, "обмоточного провода"},
    {kLabel, "lCoil_12", "gbCoil", 8, 272, 0, 0, "или задайте его свойства"},
    {kLabel, "lCoil_13", "gbCoil", 8, 368, 0, 0, "Roe - удельное сопротивление провода"},
    {kLabel, "lCoil_14", "gbCoil", 8, 384, 0, 0, "Ro - плотность материала провода"},
    {kButton, "bMerrit", "gbCoil", 320, 368, 75, 25, "Меррит", 33, false},
    {kLabel, "lCoil_18", "gbCoil", 408, 368, 0, 0, "Параметры крайних катушек"},
    {kLabel, "lCoil_19", "gbCoil", 408, 384, 0, 0, "определяются по центральной"},
};

// The material box of each coil (column LOW, CENTER, HIGH) and its three radio buttons.
constexpr std::array<const char*, 3> kMaterialBoxes = {"gbMaterial", "GroupBox1", "GroupBox2"};
constexpr std::array<int, 3> kMaterialBoxTabs = {8, 19, 30};
constexpr int kMaterialBoxTop = 232;
constexpr QSize kMaterialBoxSize(121, 73);

// The radio buttons of the stock materials (kWireMaterials), one under the other, named "rb" +
// symbol + coil name (rbAlLOW) and captioned by the material's name and symbol.
constexpr std::array<int, 3> kMaterialButtonTops = {16, 32, 48};

// "Медь (Cu)"
QString MaterialCaption(const WireMaterial& material) {
  return Text(material.name) + QStringLiteral(" (") + Text(material.symbol) + QLatin1Char(')');
}

constexpr Placed kSourceAndPointBoxes[] = {
    {kRadio, "rbU", "gbSource", 8, 16, 137, 17, "Источник напряжения", 0, true, true},
    {kRadio, "rbI", "gbSource", 168, 16, 113, 17, "Источник тока", 1, false},
    {kEdit, "eSource1", "gbSource", 8, 40, 81, 21, "", 2},
    {kLabel, "lSource1", "gbSource", 96, 48, 0, 0, "Напряжение U, В"},
    {kLabel, "lSource_03", "gbSource", 8, 72, 0, 0, "Соединение катушек последовательное"},
    {kLabel, "lSource_04", "gbSource", 8, 88, 0, 0, "Направление намотки катушек одинаковое"},
    {kLabel, "lXYZ01", "gbXYZ", 8, 16, 0, 0, "относительно центра системы:"},
    {kEdit, "ex", "gbXYZ", 8, 32, 81, 21, "", 0, false},
    {kLabel, "lXYZ_X", "gbXYZ", 96, 40, 0, 0, "Координата x, м"},
    {kEdit, "ey", "gbXYZ", 8, 56, 81, 21, "", 1, false},
    {kLabel, "lXYZ_Y", "gbXYZ", 96, 64, 0, 0, "Координата y, м"},
    {kEdit, "ez", "gbXYZ", 8, 80, 81, 21, "", 2, false},
    {kLabel, "lXYZ_Z", "gbXYZ", 96, 88, 0, 0, "Координата z, м"},
};

// One row of the results box: an empty edit box at Left 8 and its label at Left 96, 8 pixels
// lower. The rows' tab order is their order here.
struct ResultLine {
  const char* edit;
  int top;
  const char* label;
  const char* caption;
};

constexpr ResultLine kResultLines[] = {
    {"eNHIGH", 16, "lNHIGH", "Число витков верхней катушки N [HIGH]"},
    {"eNCENTER", 40, "lNCENTER", "Число витков центральной катушки N [CENTER]"},
    {"eNLOW", 64, "lNLOW", "Число витков нижней катушки N [LOW]"},
    {"eR", 88, "lR", "Активное сопротивление системы R, Ом"},
    {"eSource2", 112, "lSource2", "Ток I, А"},
    {"ejHIGH", 136, "ljHIGH", "Плотность тока в верхней обмотке j [HIGH], А/кв. мм"},
    {"ejCENTER", 160, "ljCENTER", "Плотность тока в центр. обмотке j [CENTER], А/кв. мм"},
    {"ejLOW", 184, "ljLOW", "Плотность тока в нижней обмотке j [LOW], А/кв. мм"},
    {"eP", 208, "lP", "Рассеиваемая мощность P, Вт"},
    {"eB0", 232, "lB0", "Магнитная индукция в центре B0, Тл"},
    {"eK0", 256, "lK0", "Коэффициент преобразования в центре K0 = B0/I, Тл/А"},
    {"eBSystemX", 280, "lBSystemX", "x-компонента магнитной индукции Bx(x,y,z), Тл"},
    {"eBSystemY", 304, "lBSystemY", "y-компонента магнитной индукции By(x,y,z), Тл"},
    {"eBSystemZ", 328, "lBSystemZ", "z-компонента магнитной индукции Bz(x,y,z), Тл"},
    {"eBmod", 352, "lBmod", "Модуль магнитной индукции B(x,y,z), Тл"},
    {"eFi0", 376, nullptr, nullptr},  // captioned by the three angle labels below
    {"em", 400, "lm", "Общая масса провода m, кг"},
};

// The angle's caption is three labels on one line; the middle one shows φ.
constexpr Placed kAngleCaption[] = {
    {kLabel, "lFi01", "gbProcess", 96, 384, 0, 0, "Угол магнитной индукции с осью Z "},
    {kLabel, "lFi02", "gbProcess", 280, 384, 9, 17, "φ"},
    {kLabel, "lFi03", "gbProcess", 288, 384, 0, 0, "(x,y,z), градусов"},
};

// The program's description: six labels lP01 ... lP06.
constexpr std::array<const char*, 6> kProgramDescription = {
    "Расчет параметров и магнитного поля осесимметричной системы трех",
    "прямоугольных катушек: число витков, активное сопротивление, ток",
    "потребления или приложенное напряжение, плотность тока, мощность",
    "рассеивания, магнитная индукция в заданной точке, коэффициент",
    "преобразования по току, масса провода. Расчет магнитной индукции",
    "производится в приближении тонкого витка."};

// The packing factor panel: three labels lLambda01 ... lLambda03.
constexpr std::array<const char*, 3> kPackingFactorCaptions = {
    "Намотка внавал 0.5 ... 0.6", "Намотка виток к витку 0.6 ... 0.7", "Намотка шиной 0.7 ... 0.8"};

// The edit boxes of the source and point boxes and the labels beside them.
constexpr std::pair<const char*, const char*> kPlacedEditCaptions[] = {
    {"eSource1", "lSource1"},
    {"ex", "lXYZ_X"},
    {"ey", "lXYZ_Y"},
    {"ez", "lXYZ_Z"},
};

ControlDesign FromPlaced(const Placed& p) {
  return ControlDesign{
      p.kind,        Text(p.name), Text(p.parent), QRect(p.left, p.top, p.width, p.height),
      Text(p.text),  p.tab,        p.enabled,      p.checked,
      p.captionColor};
}

ControlDesign PanelLabel(ControlKind kind, const QString& box, int line, const QString& name,
                         const QString& caption) {
  return ControlDesign{kind, name, box, QRect(8, 16 + 16 * line, 0, 0), caption};
}

void AppendCoilBox(std::vector<ControlDesign>& design) {
  for (const CoilParameterRow& row : kCoilParameterRows) {
    design.push_back(ControlDesign{kLabel, Text(row.label), "gbCoil",
                                   QRect(8, row.editTop + 8, 0, 0), Text(row.caption)});
    for (std::size_t c = 0; c < kCoils.size(); ++c) {
      ControlDesign edit{kEdit,
                         Text(row.editPrefix) + CoilName(kCoils[c]),
                         "gbCoil",
                         QRect(QPoint(kCoilColumnLeft[c], row.editTop), kEditSize),
                         Text(row.texts[c]),
                         row.tabs[c],
                         row.enabled[c]};
      edit.captionLabels = {Text(row.label)};
      edit.coil = kCoils[c];
      design.push_back(edit);
    }
  }
  for (const Placed& p : kCoilBoxOthers) {
    design.push_back(FromPlaced(p));
  }
  for (std::size_t c = 0; c < kCoils.size(); ++c) {
    const QString box = Text(kMaterialBoxes[c]);
    ControlDesign materialBox{kGroupBox,
                              box,
                              "gbCoil",
                              QRect(QPoint(kCoilColumnLeft[c], kMaterialBoxTop), kMaterialBoxSize),
                              Text("Материал провода:"),
                              kMaterialBoxTabs[c]};
    materialBox.coil = kCoils[c];
    design.push_back(materialBox);
    for (int m = 0; m < 3; ++m) {
      const WireMaterial& material = kWireMaterials[m];
      ControlDesign radio{kRadio,
                          QStringLiteral("rb") + Text(material.symbol) + CoilName(kCoils[c]),
                          box,
                          QRect(QPoint(8, kMaterialButtonTops[m]), kRadioSize),
                          MaterialCaption(material),
                          m};
      radio.checked = m == kDefaultMaterial;
      radio.coil = kCoils[c];
      design.push_back(radio);
    }
  }
}

void AppendResultsBox(std::vector<ControlDesign>& design) {
  int tab = 0;
  for (const ResultLine& row : kResultLines) {
    ControlDesign edit{kEdit, Text(row.edit), "gbProcess", QRect(QPoint(8, row.top), kEditSize),
                       {},    tab++};
    if (row.label != nullptr) {
      edit.captionLabels = {Text(row.label)};
      design.push_back(edit);
      design.push_back(ControlDesign{kLabel, Text(row.label), "gbProcess",
                                     QRect(96, row.top + 8, 0, 0), Text(row.caption)});
    } else {
      for (const Placed& p : kAngleCaption)
        edit.captionLabels.push_back(Text(p.name));
      design.push_back(edit);
    }
  }
  for (const Placed& p : kAngleCaption) {
    design.push_back(FromPlaced(p));
  }
}

// The program's description and the reference panels. The material panels show each stock
// material's name, symbol and value: "Медь (Cu) 1.67E-8".
void AppendReferencePanels(std::vector<ControlDesign>& design) {
  const QString programBox = QStringLiteral("gbProgramName");
  for (int i = 0; i < static_cast<int>(kProgramDescription.size()); ++i) {
    design.push_back(PanelLabel(kLabel, programBox, i, QStringLiteral("lP0%1").arg(i + 1),
                                Text(kProgramDescription[i])));
  }
  // The resistivity panel and the density panel: one label per stock material each.
  struct MaterialPanel {
    QString box;
    QString labelPrefix;
    std::string_view WireMaterial::*value;
  };
  const MaterialPanel materialPanels[] = {
      {QStringLiteral("gbRoe"), QStringLiteral("lRoe"), &WireMaterial::resistivity},
      {QStringLiteral("gbRo"), QStringLiteral("lRo"), &WireMaterial::density},
  };
  for (const MaterialPanel& panel : materialPanels) {
    for (int m = 0; m < static_cast<int>(kWireMaterials.size()); ++m) {
      const WireMaterial& material = kWireMaterials[m];
      design.push_back(PanelLabel(kClickLabel, panel.box, m,
                                  panel.labelPrefix + Text(material.symbol),
                                  MaterialCaption(material) + u' ' + Text(material.*panel.value)));
    }
  }
  const QString packingBox = QStringLiteral("gbLambda");
  for (int i = 0; i < static_cast<int>(kPackingFactorCaptions.size()); ++i) {
    design.push_back(PanelLabel(kClickLabel, packingBox, i, QStringLiteral("lLambda0%1").arg(i + 1),
                                Text(kPackingFactorCaptions[i])));
  }
}

void AppendContactBox(std::vector<ControlDesign>& design) {
  // The name, the e-mail and the web address answer a click.
  struct ContactLine {
    const char* name;
    ControlKind kind;
    QString caption;
  };
  const ContactLine lines[] = {
      {"lC01", kClickLabel, Text(contact::kName)},
      {"lC02", kLabel, Text(contact::kPlace)},
      {"lC03", kClickLabel, Text("E-mail: ") + Text(contact::kEmail)},
      {"lC04", kClickLabel, Text("Сайт: ") + Text(contact::kWeb)},
      {"lC05", kLabel, Text("Тел./факс: ") + Text(contact::kPhone)},
      {"lC06", kLabel, Text("Моб. тел.: ") + Text(contact::kMobile)},
  };
  const QString box = QStringLiteral("gbContact");
  for (int i = 0; i < static_cast<int>(std::size(lines)); ++i)
    design.push_back(PanelLabel(lines[i].kind, box, i, Text(lines[i].name), lines[i].caption));
}

std::vector<ControlDesign> MakeMainWindowControls() {
  std::vector<ControlDesign> design;
  for (const Placed& p : kWindowControls) {
    design.push_back(FromPlaced(p));
  }
  AppendCoilBox(design);
  for (const Placed& p : kSourceAndPointBoxes) {
    ControlDesign row = FromPlaced(p);
    for (const auto& [edit, label] : kPlacedEditCaptions) {
      if (row.name == QLatin1String(edit))
        row.captionLabels = {Text(label)};
    }
    design.push_back(row);
  }
  AppendResultsBox(design);
  AppendReferencePanels(design);
  AppendContactBox(design);
  // The input fields start with their default texts.
  for (ControlDesign& row : design) {
    const int input = row.kind == kEdit ? InputIndex(row.name.toStdString()) : -1;
    if (input >= 0) {
      const std::string_view text = kDefaultInputTexts[input];
      row.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
  }
  return design;
}

QWidget* CreateControl(const ControlDesign& row, QWidget* parent) {
  switch (row.kind) {
    case kEdit: {
      auto* edit = new QLineEdit(row.text, parent);
      edit->setMaxLength(std::numeric_limits<int>::max());  // no length limit on any field
      return edit;
    }
    case kLabel:
      return new QLabel(row.text, parent);
    case kClickLabel:
      return new ClickableLabel(row.text, parent);
    case kGroupBox:
      return new QGroupBox(row.text, parent);
    case kRadio:
      return new QRadioButton(row.text, parent);
    case kButton:
    case kExitButton: {
      auto* button = new QPushButton(row.text, parent);
      // A focused push button takes its own Enter; see DefaultButtonFilter.
      button->setAutoDefault(true);
      if (row.kind == kExitButton) {
        button->setIcon(ExitGlyph());
        button->setIconSize(QSize(16, 16));
      }
      return button;
    }
    case kImage: {
      auto* image = new QLabel(parent);
      image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      image->setPixmap(ExplanatoryPicture(parent->devicePixelRatioF()));
      return image;
    }
  }
  throw std::logic_error("unknown control kind");
}

void Place(QWidget* widget, const ControlDesign& row) {
  const bool isLabel = row.kind == kLabel || row.kind == kClickLabel;
  if (isLabel && row.geometry.size().isNull()) {
    // As wide as the caption in the window font, one line high.
    auto* label = static_cast<QLabel*>(widget);
    label->move(row.geometry.topLeft());
    label->adjustSize();
    label->resize(label->width(), kLabelHeight);
  } else {
    widget->setGeometry(row.geometry);
  }
  if (isLabel) {
    // Captions start at the label's top, so a taller label (φ) shares its neighbours' baseline.
    static_cast<QLabel*>(widget)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
}

// Styles draw a group box caption in the box's WindowText or Text colour; the controls inside
// are given the window's colours of both back, so only the caption is coloured.
void ColourCaption(QGroupBox* box, const QColor& colour) {
  const QPalette inner = box->palette();
  QPalette palette = inner;
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
    palette.setColor(role, colour);
  }
  box->setPalette(palette);
  for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QPalette own = child->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
      own.setColor(role, inner.color(role));
    }
    child->setPalette(own);
  }
}

// Appends the tab stops of `parent` in the order of their tab numbers; a group box contributes
// its own stops at its place.
void CollectTabChain(const std::vector<ControlDesign>& design, const QString& parent,
                     const QHash<QString, QWidget*>& widgets, std::vector<QWidget*>& chain) {
  std::vector<const ControlDesign*> stops;
  for (const ControlDesign& row : design) {
    if (row.parent == parent && row.tabOrder >= 0) {
      stops.push_back(&row);
    }
  }
  std::stable_sort(stops.begin(), stops.end(), [](const ControlDesign* a, const ControlDesign* b) {
    return a->tabOrder < b->tabOrder;
  });
  for (const ControlDesign* stop : stops) {
    if (stop->kind == kGroupBox) {
      CollectTabChain(design, stop->name, widgets, chain);
    } else {
      chain.push_back(widgets.value(stop->name));
    }
  }
}

// The labels that caption the edit box of `row`, left to right.
std::vector<QLabel*> CaptionLabels(const ControlDesign& row,
                                   const QHash<QString, QWidget*>& widgets) {
  std::vector<QLabel*> labels;
  for (const QString& name : row.captionLabels) {
    auto* label = qobject_cast<QLabel*>(widgets.value(name));
    if (label == nullptr) {
      throw std::logic_error("edit box " + row.name.toStdString() + " has no label " +
                             name.toStdString());
    }
    labels.push_back(label);
  }
  return labels;
}

}  // namespace

const std::vector<ControlDesign>& MainWindowControls() {
  static const std::vector<ControlDesign> design = MakeMainWindowControls();
  return design;
}

BuiltControls BuildControls(QWidget* window, const std::vector<ControlDesign>& design) {
  QHash<QString, QWidget*> widgets;
  for (const ControlDesign& row : design) {
    QWidget* parent = row.parent.isEmpty() ? window : widgets.value(row.parent);
    if (parent == nullptr) {
      throw std::logic_error("control " + row.name.toStdString() + " comes before its parent");
    }
    QWidget* widget = CreateControl(row, parent);
    widget->setObjectName(row.name);
    Place(widget, row);
    widget->setEnabled(row.enabled);
    widgets.insert(row.name, widget);
  }
  for (const ControlDesign& row : design) {
    if (row.kind == kGroupBox && row.captionColor.isValid()) {
      ColourCaption(static_cast<QGroupBox*>(widgets.value(row.name)), row.captionColor);
    }
  }

  // Disabled controls stay in the chain: Qt passes over them, and over the radio buttons that
  // are not checked (radio_tab_stop.h), and over boxes with nothing to focus.
  std::vector<QWidget*> chain;
  CollectTabChain(design, QString(), widgets, chain);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    QWidget::setTabOrder(chain[i - 1], chain[i]);
  }

  for (const ControlDesign& row : design) {
    if (row.kind == kGroupBox) {
      KeepCheckedRadioAsTabStop(widgets.value(row.name));
    }
  }
  for (const ControlDesign& row : design) {
    if (row.checked) {
      static_cast<QRadioButton*>(widgets.value(row.name))->setChecked(true);
    }
  }

  BuiltControls built{ResolveControls(widgets), {}};
  for (const ControlDesign& row : design) {
    if (row.kind == kEdit)
      built.edits.push_back(CaptionedEdit{static_cast<QLineEdit*>(widgets.value(row.name)),
                                          CaptionLabels(row, widgets), row.coil});
  }
  return built;
}

}  // namespace tessavar
