// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Every control of the main window against the window's design: kind, object name, parent,
// position and size at 96 dpi, default text, enabled and checked state; and the window itself.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <vector>

#include "ui/build_settings.h"
#include "ui/window_identity.h"
#include "window_test_support.h"

using namespace tessavar;
using tessavar::testing::ObservedWindow;
using tessavar::testing::U;

namespace {

// One control as the design gives it. Labels have width -1: as wide as their caption.
struct Expected {
  const char* kind;  // the class of the control
  const char* name;
  const char* parent;  // "" for the window
  // Position is relative to the parent named above, not to the window: gbMaterial at (192, 232) is
  // measured from the corner of gbCoil. For a caption-wide label only the left, top and height are
  // taken as written.
  QRect geometry;
  QString text;
  // The defaults let an initializer stop early: an entry that gives neither flag describes an
  // enabled, unchecked control.
  bool enabled = true;
  bool checked = false;
};

// Marks a width that depends on the font. QRect keeps it intact, so QRect(8, 24, -1, 13).width()
// is -1 again, and controls() recognizes that and puts the measured width in its place before
// comparing.
constexpr int kCaptionWidth = -1;

// Builds an 81 by 21 edit field. A field of another size, such as eReady, has to be written out as
// a full Expected.
Expected Edit(const char* name, const char* parent, int left, int top, const char* text,
              bool enabled = true) {
  return {"QLineEdit", name, parent, QRect(left, top, 81, 21), U(text), enabled};
}
// The text is a QString rather than a literal because some captions are joined from a prefix and a
// build setting.
Expected Label(const char* name, const char* parent, int left, int top, const QString& text) {
  return {"QLabel", name, parent, QRect(left, top, kCaptionWidth, 13), text};
}
// The kind carries the namespace because controls() compares it with the class name in the
// meta-object, which is fully qualified. A plain QLabel in this place fails the comparison, and so
// does a ClickableLabel where the design asks for a QLabel.
Expected ClickLabel(const char* name, const char* parent, int left, int top, const QString& text) {
  return {"tessavar::ClickableLabel", name, parent, QRect(left, top, kCaptionWidth, 13), text};
}
Expected Box(const char* name, const char* parent, QRect geometry, const char* title) {
  return {"QGroupBox", name, parent, geometry, U(title)};
}
// Here checked comes before enabled, the reverse of the order in Expected. Both are bool, so a
// swapped pair compiles silently: the trailing "false, false" of rbI means unchecked and disabled.
Expected Radio(const char* name, const char* parent, QRect geometry, const char* text, bool checked,
               bool enabled = true) {
  return {"QRadioButton", name, parent, geometry, U(text), enabled, checked};
}
Expected Button(const char* name, const char* parent, QRect geometry, const char* text,
                bool enabled = true) {
  return {"QPushButton", name, parent, geometry, U(text), enabled};
}

// The table behind controls_data() and everyControlIsInTheDesign(). Names must be unique across
// the whole table, not just within one parent, because the name is the row's tag and the key of
// the recursive search. A control added to the window needs an entry here, or the set comparison
// fails.
const std::vector<Expected>& Design() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost nothing.
  static const std::vector<Expected> design = [] {
    std::vector<Expected> d;
    // On the window.
    d.push_back({"QLabel", "Image1", "", QRect(16, 8, 361, 185), QString()});
    d.push_back(Box("gbProgramName", "", QRect(384, 8, 409, 113),
                    "Программа Tessavar System (Tessavar_System) V1.0:"));
    d.push_back(Box("gbContact", "", QRect(808, 8, 193, 113), "Контактная информация:"));
    d.push_back(Box("gbRoe", "", QRect(384, 128, 209, 65), "Удельное сопротивление Roe, Ом*м:"));
    d.push_back(Box("gbRo", "", QRect(608, 128, 185, 65), "Плотность Ro, кг/куб. м:"));
    d.push_back(Box("gbLambda", "", QRect(808, 128, 193, 65), "Фактор упаковки Lambda:"));
    d.push_back(Box("gbCoil", "", QRect(16, 200, 577, 409), "Параметры катушек:"));
    d.push_back(Box("gbProcess", "", QRect(608, 200, 393, 433), "Расчетные значения:"));
    d.push_back(Box("gbSource", "", QRect(16, 616, 289, 113), "Параметры источника питания:"));
    d.push_back(
        Box("gbXYZ", "", QRect(312, 616, 281, 113), "Координаты точки расчета магнитной индукции"));
    // Written out because the field is 393 wide, the width of gbProcess above it, and the helper
    // fixes the width at 81.
    d.push_back({"QLineEdit", "eReady", "", QRect(608, 648, 393, 21), U("Готов ...")});
    d.push_back(Button("bCalc", "", QRect(624, 696, 75, 25), "Расчет"));
    d.push_back(Button("bClear", "", QRect(768, 696, 75, 25), "Очистить"));
    d.push_back(Button("bbExit", "", QRect(912, 696, 75, 25), "Выход"));

    // The coil grid.
    d.push_back(Label("lCoil_01", "gbCoil", 8, 24, U("INDEX (Расположение катушки):")));
    d.push_back(Label("lCoil_15", "gbCoil", 192, 24, U("LOW (Нижняя)")));
    d.push_back(Label("lCoil_16", "gbCoil", 320, 24, U("CENTER (Центр.)")));
    d.push_back(Label("lCoil_17", "gbCoil", 448, 24, U("HIGH (Верхняя)")));
    d.push_back(Label("lCoil_02", "gbCoil", 8, 48, U("Длина отверстия a1 [INDEX], м")));
    // The grid has columns at 192, 320 and 448, which is 128 apart, and its rows are 24 apart. A
    // row's label starts 8 lower than its edits so that their bottoms line up: 40 + 21 = 61 for
    // the edit, 48 + 13 = 61 for the label. Keep that offset when adding or moving a row.
    d.push_back(Edit("ea1LOW", "gbCoil", 192, 40, "0.99"));
    d.push_back(Edit("ea1CENTER", "gbCoil", 320, 40, "0.99"));
    d.push_back(Edit("ea1HIGH", "gbCoil", 448, 40, "0.99"));
    d.push_back(Label("lCoil_03", "gbCoil", 8, 72, U("Длина катушуки a2 [INDEX], м")));
    d.push_back(Edit("ea2LOW", "gbCoil", 192, 64, "1.01"));
    d.push_back(Edit("ea2CENTER", "gbCoil", 320, 64, "1.01"));
    d.push_back(Edit("ea2HIGH", "gbCoil", 448, 64, "1.01"));
    d.push_back(Label("lCoil_04", "gbCoil", 8, 96, U("Ширина отверстия b1 [INDEX], м")));
    // The three b1 fields start disabled, although they show a value just like their neighbours.
    d.push_back(Edit("eb1LOW", "gbCoil", 192, 88, "0.99", false));
    d.push_back(Edit("eb1CENTER", "gbCoil", 320, 88, "0.99", false));
    d.push_back(Edit("eb1HIGH", "gbCoil", 448, 88, "0.99", false));
    d.push_back(Label("lCoil_05", "gbCoil", 8, 120, U("Ширина катушки b2 [INDEX], м")));
    d.push_back(Edit("eb2LOW", "gbCoil", 192, 112, "1.01"));
    d.push_back(Edit("eb2CENTER", "gbCoil", 320, 112, "1.01"));
    d.push_back(Edit("eb2HIGH", "gbCoil", 448, 112, "1.01"));
    d.push_back(Label("lCoil_06", "gbCoil", 8, 144, U("Высота катушки H [INDEX], м")));
    d.push_back(Edit("eHLOW", "gbCoil", 192, 136, "0.03"));
    d.push_back(Edit("eHCENTER", "gbCoil", 320, 136, "0.03"));
    d.push_back(Edit("eHHIGH", "gbCoil", 448, 136, "0.03"));
    d.push_back(Label("lCoil_07", "gbCoil", 8, 168, U("Диаметр провода D [INDEX], м")));
    d.push_back(Edit("eDLOW", "gbCoil", 192, 160, "0.001"));
    d.push_back(Edit("eDCENTER", "gbCoil", 320, 160, "0.001"));
    d.push_back(Edit("eDHIGH", "gbCoil", 448, 160, "0.001"));
    d.push_back(Label("lCoil_08", "gbCoil", 8, 192, U("Фактор упаковки Lambda [INDEX]")));
    d.push_back(Edit("eLambdaLOW", "gbCoil", 192, 184, "0.6"));
    d.push_back(Edit("eLambdaCENTER", "gbCoil", 320, 184, "0.6"));
    d.push_back(Edit("eLambdaHIGH", "gbCoil", 448, 184, "0.6"));
    d.push_back(Label("lCoil_09", "gbCoil", 8, 216, U("Сдвиг от центра z [INDEX], м")));
    d.push_back(Edit("ezLOW", "gbCoil", 192, 208, "-1"));
    // Of the three z fields only the central one is disabled, and it is fixed at 0 at start,
    // between -1 and 1.
    d.push_back(Edit("ezCENTER", "gbCoil", 320, 208, "0", false));
    d.push_back(Edit("ezHIGH", "gbCoil", 448, 208, "1"));
    d.push_back(Label("lCoil_10", "gbCoil", 8, 240, U("Выберите материал")));
    d.push_back(Label("lCoil_11", "gbCoil", 8, 256, U("обмоточного провода")));
    d.push_back(Label("lCoil_12", "gbCoil", 8, 272, U("или задайте его свойства")));
    // Each coil has its own group box because radio buttons exclude each other among children of
    // one parent. With all nine directly on gbCoil only one could be checked, while the design has
    // one checked for each coil.
    d.push_back(Box("gbMaterial", "gbCoil", QRect(192, 232, 121, 73), "Материал провода:"));
    d.push_back(Box("GroupBox1", "gbCoil", QRect(320, 232, 121, 73), "Материал провода:"));
    d.push_back(Box("GroupBox2", "gbCoil", QRect(448, 232, 121, 73), "Материал провода:"));
    // Positions are now relative to the inner box. The three buttons stand at 16, 32 and 48 but
    // are 17 high, so neighbours share one pixel row, which the layout test allows for.
    d.push_back(Radio("rbCuLOW", "gbMaterial", QRect(8, 16, 97, 17), "Медь (Cu)", true));
    d.push_back(Radio("rbAlLOW", "gbMaterial", QRect(8, 32, 97, 17), "Алюминий (Al)", false));
    d.push_back(Radio("rbFeLOW", "gbMaterial", QRect(8, 48, 97, 17), "Железо (Fe)", false));
    d.push_back(Radio("rbCuCENTER", "GroupBox1", QRect(8, 16, 97, 17), "Медь (Cu)", true));
    d.push_back(Radio("rbAlCENTER", "GroupBox1", QRect(8, 32, 97, 17), "Алюминий (Al)", false));
    d.push_back(Radio("rbFeCENTER", "GroupBox1", QRect(8, 48, 97, 17), "Железо (Fe)", false));
    d.push_back(Radio("rbCuHIGH", "GroupBox2", QRect(8, 16, 97, 17), "Медь (Cu)", true));
    d.push_back(Radio("rbAlHIGH", "GroupBox2", QRect(8, 32, 97, 17), "Алюминий (Al)", false));
    d.push_back(Radio("rbFeHIGH", "GroupBox2", QRect(8, 48, 97, 17), "Железо (Fe)", false));
    d.push_back(Label("lCoil_Roe", "gbCoil", 8, 320, U("Roe [INDEX], Ом*м")));
    d.push_back(Edit("eRoeLOW", "gbCoil", 192, 312, "1.67E-8"));
    d.push_back(Edit("eRoeCENTER", "gbCoil", 320, 312, "1.67E-8"));
    d.push_back(Edit("eRoeHIGH", "gbCoil", 448, 312, "1.67E-8"));
    d.push_back(Label("lCoil_Ro", "gbCoil", 8, 344, U("Ro [INDEX], кг/куб. м")));
    d.push_back(Edit("eRoLOW", "gbCoil", 192, 336, "8700"));
    d.push_back(Edit("eRoCENTER", "gbCoil", 320, 336, "8700"));
    d.push_back(Edit("eRoHIGH", "gbCoil", 448, 336, "8700"));
    d.push_back(Label("lCoil_13", "gbCoil", 8, 368, U("Roe - удельное сопротивление провода")));
    d.push_back(Label("lCoil_14", "gbCoil", 8, 384, U("Ro - плотность материала провода")));
    d.push_back(Button("bMerrit", "gbCoil", QRect(320, 368, 75, 25), "Меррит", false));
    d.push_back(Label("lCoil_18", "gbCoil", 408, 368, U("Параметры крайних катушек")));
    d.push_back(Label("lCoil_19", "gbCoil", 408, 384, U("определяются по центральной")));

    // The power supply and the field point.
    d.push_back(Radio("rbU", "gbSource", QRect(8, 16, 137, 17), "Источник напряжения", true));
    // The second choice of source is visible but disabled at start, leaving rbU as the checked
    // one.
    d.push_back(Radio("rbI", "gbSource", QRect(168, 16, 113, 17), "Источник тока", false, false));
    d.push_back(Edit("eSource1", "gbSource", 8, 40, "1"));
    d.push_back(Label("lSource1", "gbSource", 96, 48, U("Напряжение U, В")));
    d.push_back(Label("lSource_03", "gbSource", 8, 72, U("Соединение катушек последовательное")));
    d.push_back(
        Label("lSource_04", "gbSource", 8, 88, U("Направление намотки катушек одинаковое")));
    d.push_back(Label("lXYZ01", "gbXYZ", 8, 16, U("относительно центра системы:")));
    d.push_back(Edit("ex", "gbXYZ", 8, 32, "0", false));
    d.push_back(Label("lXYZ_X", "gbXYZ", 96, 40, U("Координата x, м")));
    d.push_back(Edit("ey", "gbXYZ", 8, 56, "0", false));
    d.push_back(Label("lXYZ_Y", "gbXYZ", 96, 64, U("Координата y, м")));
    d.push_back(Edit("ez", "gbXYZ", 8, 80, "0", false));
    d.push_back(Label("lXYZ_Z", "gbXYZ", 96, 88, U("Координата z, м")));

    // The results, empty at start.
    d.push_back(Edit("eNHIGH", "gbProcess", 8, 16, ""));
    d.push_back(Label("lNHIGH", "gbProcess", 96, 24, U("Число витков верхней катушки N [HIGH]")));
    d.push_back(Edit("eNCENTER", "gbProcess", 8, 40, ""));
    d.push_back(
        Label("lNCENTER", "gbProcess", 96, 48, U("Число витков центральной катушки N [CENTER]")));
    d.push_back(Edit("eNLOW", "gbProcess", 8, 64, ""));
    d.push_back(Label("lNLOW", "gbProcess", 96, 72, U("Число витков нижней катушки N [LOW]")));
    d.push_back(Edit("eR", "gbProcess", 8, 88, ""));
    d.push_back(Label("lR", "gbProcess", 96, 96, U("Активное сопротивление системы R, Ом")));
    d.push_back(Edit("eSource2", "gbProcess", 8, 112, ""));
    d.push_back(Label("lSource2", "gbProcess", 96, 120, U("Ток I, А")));
    d.push_back(Edit("ejHIGH", "gbProcess", 8, 136, ""));
    d.push_back(Label("ljHIGH", "gbProcess", 96, 144,
                      U("Плотность тока в верхней обмотке j [HIGH], А/кв. мм")));
    d.push_back(Edit("ejCENTER", "gbProcess", 8, 160, ""));
    d.push_back(Label("ljCENTER", "gbProcess", 96, 168,
                      U("Плотность тока в центр. обмотке j [CENTER], А/кв. мм")));
    d.push_back(Edit("ejLOW", "gbProcess", 8, 184, ""));
    d.push_back(Label("ljLOW", "gbProcess", 96, 192,
                      U("Плотность тока в нижней обмотке j [LOW], А/кв. мм")));
    d.push_back(Edit("eP", "gbProcess", 8, 208, ""));
    d.push_back(Label("lP", "gbProcess", 96, 216, U("Рассеиваемая мощность P, Вт")));
    d.push_back(Edit("eB0", "gbProcess", 8, 232, ""));
    d.push_back(Label("lB0", "gbProcess", 96, 240, U("Магнитная индукция в центре B0, Тл")));
    d.push_back(Edit("eK0", "gbProcess", 8, 256, ""));
    d.push_back(Label("lK0", "gbProcess", 96, 264,
                      U("Коэффициент преобразования в центре K0 = B0/I, Тл/А")));
    d.push_back(Edit("eBSystemX", "gbProcess", 8, 280, ""));
    d.push_back(Label("lBSystemX", "gbProcess", 96, 288,
                      U("x-компонента магнитной индукции Bx(x,y,z), Тл")));
    d.push_back(Edit("eBSystemY", "gbProcess", 8, 304, ""));
    d.push_back(Label("lBSystemY", "gbProcess", 96, 312,
                      U("y-компонента магнитной индукции By(x,y,z), Тл")));
    d.push_back(Edit("eBSystemZ", "gbProcess", 8, 328, ""));
    d.push_back(Label("lBSystemZ", "gbProcess", 96, 336,
                      U("z-компонента магнитной индукции Bz(x,y,z), Тл")));
    d.push_back(Edit("eBmod", "gbProcess", 8, 352, ""));
    d.push_back(Label("lBmod", "gbProcess", 96, 360, U("Модуль магнитной индукции B(x,y,z), Тл")));
    d.push_back(Edit("eFi0", "gbProcess", 8, 376, ""));
    // The trailing space belongs to the caption: it is compared as text and also counts in the
    // measured width.
    d.push_back(Label("lFi01", "gbProcess", 96, 384, U("Угол магнитной индукции с осью Z ")));
    // Written out in full because this label has a fixed box of 9 by 17 instead of a caption-wide
    // one 13 high. Its last pixel column, 288, is also the first column of lFi03.
    d.push_back({"QLabel", "lFi02", "gbProcess", QRect(280, 384, 9, 17), U("φ")});
    d.push_back(Label("lFi03", "gbProcess", 288, 384, U("(x,y,z), градусов")));
    // The last of 17 rows, 16 + 16 * 24 = 400. It ends at 421, inside the 433 height of gbProcess.
    d.push_back(Edit("em", "gbProcess", 8, 400, ""));
    d.push_back(Label("lm", "gbProcess", 96, 408, U("Общая масса провода m, кг")));

    // The description of the program.
    d.push_back(Label("lP01", "gbProgramName", 8, 16,
                      U("Расчет параметров и магнитного поля осесимметричной системы трех")));
    d.push_back(Label("lP02", "gbProgramName", 8, 32,
                      U("прямоугольных катушек: число витков, активное сопротивление, ток")));
    d.push_back(Label("lP03", "gbProgramName", 8, 48,
                      U("потребления или приложенное напряжение, плотность тока, мощность")));
    d.push_back(Label("lP04", "gbProgramName", 8, 64,
                      U("рассеивания, магнитная индукция в заданной точке, коэффициент")));
    d.push_back(Label("lP05", "gbProgramName", 8, 80,
                      U("преобразования по току, масса провода. Расчет магнитной индукции")));
    d.push_back(
        Label("lP06", "gbProgramName", 8, 96, U("производится в приближении тонкого витка.")));

    // The contact details are settings of the build; the prefixes are the window's own.
    d.push_back(ClickLabel("lC01", "gbContact", 8, 16, U(contact::kName)));
    d.push_back(Label("lC02", "gbContact", 8, 32, U(contact::kPlace)));
    d.push_back(ClickLabel("lC03", "gbContact", 8, 48, U("E-mail: ") + U(contact::kEmail)));
    d.push_back(ClickLabel("lC04", "gbContact", 8, 64, U("Сайт: ") + U(contact::kWeb)));
    d.push_back(Label("lC05", "gbContact", 8, 80, U("Тел./факс: ") + U(contact::kPhone)));
    d.push_back(Label("lC06", "gbContact", 8, 96, U("Моб. тел.: ") + U(contact::kMobile)));

    // The reference panels.
    d.push_back(ClickLabel("lRoeCu", "gbRoe", 8, 16, U("Медь (Cu) 1.67E-8")));
    d.push_back(ClickLabel("lRoeAl", "gbRoe", 8, 32, U("Алюминий (Al) 2.69E-8")));
    d.push_back(ClickLabel("lRoeFe", "gbRoe", 8, 48, U("Железо (Fe) 9.71E-8")));
    d.push_back(ClickLabel("lRoCu", "gbRo", 8, 16, U("Медь (Cu) 8700")));
    d.push_back(ClickLabel("lRoAl", "gbRo", 8, 32, U("Алюминий (Al) 2300")));
    d.push_back(ClickLabel("lRoFe", "gbRo", 8, 48, U("Железо (Fe) 8300")));
    d.push_back(ClickLabel("lLambda01", "gbLambda", 8, 16, U("Намотка внавал 0.5 ... 0.6")));
    d.push_back(ClickLabel("lLambda02", "gbLambda", 8, 32, U("Намотка виток к витку 0.6 ... 0.7")));
    d.push_back(ClickLabel("lLambda03", "gbLambda", 8, 48, U("Намотка шиной 0.7 ... 0.8")));
    return d;
  }();
  return design;
}

// Reads the visible text through whichever accessor the class has. The casts also accept derived
// classes, so the label branch serves clickable labels and the button branch serves both push
// buttons and radio buttons.
QString TextOf(const QWidget* w) {
  if (auto* edit = qobject_cast<const QLineEdit*>(w))
    return edit->text();
  if (auto* label = qobject_cast<const QLabel*>(w))
    return label->text();
  if (auto* box = qobject_cast<const QGroupBox*>(w))
    return box->title();
  if (auto* button = qobject_cast<const QAbstractButton*>(w))
    return button->text();
  // No design entry has this text, so a control of an unforeseen class fails the text comparison
  // instead of passing as an empty one.
  return QStringLiteral("<no text>");
}

// The named controls under the window: everything but Qt's own internal children.
QStringList NamedControls(const QWidget& window) {
  QStringList names;
  // findChildren searches recursively by default, so controls inside nested boxes are collected
  // too.
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    // Widgets that Qt creates for itself are either unnamed or carry the "qt_" prefix. As a
    // result, a control of the window that has no name is not noticed here.
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
      names.append(w->objectName());
    }
  }
  return names;
}

// Red and blue must both be strong and close to each other, with little green. (128, 0, 128)
// passes; edge pixels blended far into a light ground fail on green, so mainly the core of the
// strokes is counted.
bool IsPurple(QRgb c) {
  return qRed(c) > 80 && qBlue(c) > 80 && qGreen(c) < 60 && std::abs(qRed(c) - qBlue(c)) < 40;
}
// (128, 0, 0) passes. No color satisfies both this and IsPurple, since one wants blue below 60 and
// the other above 80.
bool IsMaroon(QRgb c) {
  return qRed(c) > 80 && qGreen(c) < 60 && qBlue(c) < 60;
}
// Looser than the two tests above, so that it also catches blended edges: (192, 128, 128) has a
// difference of 64. Grays have a difference of 0 and never count.
bool IsReddish(QRgb c) {
  return qRed(c) - qGreen(c) > 40;
}
// Brightness only, so it does not tell black from a dark color: qGray of (128, 0, 0) is 11 * 128 /
// 32 = 44, which passes. A check for black text therefore needs IsReddish beside it.
bool IsDark(QRgb c) {
  return qGray(c) < 100;
}

// Counts in device pixels, so on a scaled screen the same drawing gives a larger number. An empty
// image gives 0.
int CountPixels(const QImage& image, bool (*test)(QRgb)) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      n += test(image.pixel(x, y)) ? 1 : 0;
    }
  }
  return n;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in order of declaration,
// with each _data slot feeding the slot of the same name. All of them share one window, so a test
// that changed it would affect those after it; the present ones only read and render.
class WindowControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // When initTestCase() fails, Qt Test runs none of the other tests, which is why they may
  // dereference the window without checking it.
  void initTestCase() { QVERIFY(fixture_.window != nullptr); }

  void window() {
    TfTessavar_V10& w = *fixture_.window;
    QCOMPARE(w.objectName(), QStringLiteral("fTessavar_V10"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tessavar System V1.0"));
    QCOMPARE(w.size(), QSize(1012, 740));
    // Minimum and maximum equal to the current size mean that the window cannot be resized. The
    // absolute positions in Design() rely on this.
    QCOMPARE(w.minimumSize(), QSize(1012, 740));
    QCOMPARE(w.maximumSize(), QSize(1012, 740));
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!w.windowIcon().isNull());
    QCOMPARE(w.font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(w.font().pointSize(), 8);
    // font() reports the family that was asked for, QFontInfo the one actually found. If the font
    // is not available the previous comparison still passes and this one fails, which explains
    // failures of the measured widths further on.
    QVERIFY(QFontInfo(w.font()).family() == QStringLiteral("Liberation Sans"));
    QVERIFY(w.autoFillBackground());
    QCOMPARE(w.palette().color(QPalette::Window), w.palette().color(QPalette::Button));
    QCOMPARE(ApplicationTitle(),
             U("Программа расчета системы трех соосных прямоугольных катушек Tessavar_System "
               "V1.0"));
  }

  // The columns must agree in name and type with the QFETCH lines in controls(), and in order with
  // the values streamed into each row. The control's name is no column: it travels as the row's
  // tag.
  void controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    for (const Expected& e : Design()) {
      QTest::newRow(e.name) << QString::fromLatin1(e.kind) << QString::fromLatin1(e.parent)
                            << e.geometry << e.text << e.enabled << e.checked;
    }
  }

  void controls() {
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    // The tag of the current row is the object name of the control under test.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QList<QWidget*> found = fixture_.window->findChildren<QWidget*>(name);
    // Exactly one match is required: this stops on a missing control before front() is called on
    // an empty list, and on a name used twice.
    QCOMPARE(found.size(), 1);
    QWidget* w = found.front();
    // The exact class is compared, not inheritance, which a qobject_cast would accept.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
    // The immediate parent is compared, so a control placed in the wrong box fails even if it
    // appears at the right spot.
    QCOMPARE(w->parentWidget()->objectName(),
             parent.isEmpty() ? QStringLiteral("fTessavar_V10") : parent);
    // This has to come before the geometry comparison, since -1 is never the width of a real
    // widget. The width comes from the expected text, not from the label's own, so a wrong caption
    // usually shows up here first.
    if (geometry.width() == kCaptionWidth) {
      // A label is as wide as its caption laid out in the window font.
      geometry.setWidth(QFontMetrics(WindowFont()).size(Qt::TextSingleLine, text).width());
    }
    QCOMPARE(w->geometry(), geometry);
    // The picture label has no caption to compare; its contents are examined in
    // pictureAtItsNaturalSize().
    if (name != QLatin1String("Image1")) {
      QCOMPARE(TextOf(w), text);
    }
    // isEnabled() is also false when a parent is disabled, so a disabled box would make the rows
    // of its enabled children fail as well.
    QCOMPARE(w->isEnabled(), enabled);
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      QCOMPARE(radio->isChecked(), checked);
    } else {
      // Only radio buttons can be expected as checked. This catches a flag put in the wrong
      // position in the table.
      QVERIFY(!checked);
    }
    QCOMPARE(w->font(), fixture_.window->font());
  }

  // Nothing on the window beyond the design.
  void everyControlIsInTheDesign() {
    QSet<QString> expected;
    for (const Expected& e : Design()) {
      expected.insert(QString::fromLatin1(e.name));
    }
    const QStringList named = NamedControls(*fixture_.window);
    // Compares names in both directions: an extra control on the window fails just as a missing
    // one does.
    QCOMPARE(QSet<QString>(named.begin(), named.end()), expected);
    // A set hides repetition, so the counts are compared too: two widgets with the same name would
    // leave the sets equal but make the list one longer.
    QCOMPARE(named.size(), int(Design().size()));
  }

  void exitButtonShowsGlyph() {
    auto* exit = fixture_.Control<QPushButton>("bbExit");
    QVERIFY(!exit->icon().isNull());
    QCOMPARE(exit->iconSize(), QSize(16, 16));
    QVERIFY(!exit->isDefault());
    // autoDefault is a separate property from isDefault, checked above. The name is passed as the
    // message because a plain QVERIFY in a loop would not tell which button failed.
    for (const char* name : {"bCalc", "bClear", "bbExit", "bMerrit"}) {
      QVERIFY2(fixture_.Control<QPushButton>(name)->autoDefault(), name);
    }
  }

  void pictureAtItsNaturalSize() {
    auto* image = fixture_.Control<QLabel>("Image1");
    const QPixmap picture = image->pixmap();
    QVERIFY(!picture.isNull());
    // The size is taken after division by the device pixel ratio, so it holds on scaled screens.
    // The label is 361 by 185, which leaves 5 pixels each way, and the alignment below puts them
    // at the right and bottom.
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(356, 180));
    QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // A line drawing: dark lines on a light ground.
    const QImage pixels = picture.toImage();
    const int dark = CountPixels(pixels, IsDark);
    // The lower bound rejects a blank picture, the upper one an inverted or filled one. At ratio 1
    // the upper limit is 356 * 180 / 4 = 16020 dark pixels.
    QVERIFY(dark > 500);
    QVERIFY(dark < pixels.width() * pixels.height() / 4);
  }

  // Each control lies inside its parent, no two siblings overlap, every box caption fits.
  void layoutLeavesNothingCutOrOverlapping() {
    for (const QWidget* w : fixture_.window->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) {
        continue;
      }
      const QWidget* parent = w->parentWidget();
      // Qt clips a child to its parent, so anything beyond this rectangle would be invisible.
      QVERIFY2(parent->rect().contains(w->geometry()), qPrintable(w->objectName()));
      // Only direct children share one coordinate system, so their geometries can be intersected
      // as they are. Each pair is met twice, once from either side, with the same result.
      for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == w || sibling->objectName().startsWith(QLatin1String("qt_"))) {
          continue;
        }
        const QString pair = w->objectName() + QLatin1String(" / ") + sibling->objectName();
        // Two radio buttons at tops 16 and 32 cover rows 16 to 32 and 32 to 48, so the common
        // rectangle is 1 high. Controls that merely touch have an empty intersection and pass.
        const QRect common = w->geometry().intersected(sibling->geometry());
        if (common.isEmpty()) {
          continue;
        }
        // Two overlaps come with the design's own sizes: radio buttons 17 high stand 16
        // apart, and the φ box is 9 wide at 8 from its neighbour (its glyph is checked below).
        const bool radios = qobject_cast<const QRadioButton*>(w) != nullptr &&
                            qobject_cast<const QRadioButton*>(sibling) != nullptr;
        const bool phi = w->objectName().startsWith(QLatin1String("lFi0")) &&
                         sibling->objectName().startsWith(QLatin1String("lFi0"));
        // The exceptions are bounded to exactly one pixel, so a larger overlap fails even between
        // radio buttons or between the parts of the angle caption.
        QVERIFY2((radios && common.height() == 1) || (phi && common.width() == 1),
                 qPrintable(pair));
      }
      if (auto* box = qobject_cast<const QGroupBox*>(w)) {
        // The caption needs 16 pixels to spare: in a box 121 wide it may take at most 105.
        QVERIFY2(QFontMetrics(box->font()).horizontalAdvance(box->title()) + 16 <= box->width(),
                 qPrintable(box->objectName()));
      }
      // A radio button's caption fits beside its indicator, a push button's beside its glyph.
      if (auto* radio = qobject_cast<const QRadioButton*>(w)) {
        // The space for the caption depends on the style's indicator and spacing, so the style is
        // asked for it. initFrom() copies the widget's rectangle, state and direction, without
        // which the answer would not refer to this button.
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect room =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        QVERIFY2(QFontMetrics(radio->font()).horizontalAdvance(radio->text()) <= room.width(),
                 qPrintable(w->objectName()));
      }
      if (auto* button = qobject_cast<const QPushButton*>(w)) {
        // An icon takes its width plus a gap of 4. On bbExit that is 20, and with 6 at each side
        // the caption may take 75 - 20 - 12 = 43; a button 75 wide without an icon has room for
        // 63.
        const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
        QVERIFY2(glyph + text + 2 * 6 <= button->width(), qPrintable(w->objectName()));
      }
    }
    const QFontMetrics fm(WindowFont());
    // The glyph must fit in the 8 columns before lFi03 starts at 288, so that the shared ninth
    // column of its box stays empty and nothing is drawn over.
    QVERIFY(fm.horizontalAdvance(U("φ")) <= 288 - 280);
    // Labels are 13 high, so a taller font would be cut at the top or bottom.
    QVERIFY(fm.height() <= 13);
  }

  void coloredBoxCaptionsAndBlackContents_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<bool>("purple");
    QTest::newRow("gbProgramName") << "gbProgramName"
                                   << "lP01" << true;
    QTest::newRow("gbContact") << "gbContact"
                               << "lC01" << false;
  }

  // Checks by rendering that a box's caption color stays with the caption and does not pass to the
  // labels inside.
  void coloredBoxCaptionsAndBlackContents() {
    QFETCH(QString, box);
    QFETCH(QString, firstLabel);
    QFETCH(bool, purple);
    auto* groupBox = fixture_.window->findChild<QGroupBox*>(box);
    auto* label = fixture_.window->findChild<QLabel*>(firstLabel);
    // Only the top 13 rows are grabbed. The labels in these boxes start at 16, so their text
    // cannot add to the count.
    const QImage caption = groupBox->grab(QRect(0, 0, groupBox->width(), 13)).toImage();
    QVERIFY(CountPixels(caption, purple ? IsPurple : IsMaroon) > 20);
    const QImage contents = label->grab().toImage();
    // Shows that the label really drew some text; without it a blank label would satisfy the zero
    // count below.
    QVERIFY(CountPixels(contents, IsDark) > 20);
    // Zero, not a small number: even one tinted edge pixel means that the caption color reached
    // the label. Purple and maroon both exceed the difference of 40, so one test serves both
    // boxes.
    QCOMPARE(CountPixels(contents, IsReddish), 0);
  }

 private:
  // A member, so the window is created together with the test object. QTEST_MAIN creates the
  // QApplication before that object, and widgets need it to exist first.
  ObservedWindow fixture_;
};

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(WindowControlsTest)
#include "test_window_controls.moc"
