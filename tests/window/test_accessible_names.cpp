// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// What a screen reader finds in the main window: every control that can take the focus has a
// name, the edit boxes are named by their captions (with the coil of a per-coil field), and no
// two fields share a name. Read through QAccessible, as the platform bridge reads it.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QtTest>
#include <vector>

#include "window_test_support.h"

using tessavar::testing::ObservedWindow;
using tessavar::testing::U;

namespace {

// The window and every interface below it, depth first.
void Walk(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& all) {
  all.push_back(node);
  for (int i = 0; i < node->childCount(); ++i) {
    if (QAccessibleInterface* child = node->child(i)) {
      Walk(child, all);
    }
  }
}

QString Describe(QAccessibleInterface* node) {
  const QObject* object = node->object();
  return QStringLiteral("%1 (%2, role %3)")
      .arg(object ? object->objectName() : QStringLiteral("?"),
           object ? QString::fromLatin1(object->metaObject()->className()) : QString())
      .arg(static_cast<int>(node->role()));
}

}  // namespace

class AccessibleNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(window_.ShowAndExpose());
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_.window.get());
    QVERIFY(root != nullptr);
    Walk(root, nodes_);
  }

  // The walk reaches every edit box of the window, enabled or not: the checks below cover them.
  void walkReachesEveryField() {
    int fields = 0;
    for (QAccessibleInterface* node : nodes_) {
      fields += qobject_cast<QLineEdit*>(node->object()) != nullptr;
    }
    QCOMPARE(fields, window_.window->findChildren<QLineEdit*>().size());
    QCOMPARE(fields, 52);  // 30 coil fields, eSource1, ex, ey, ez, 17 results, the status line
  }

  void everyFocusableControlHasAName() {
    int focusable = 0;
    for (QAccessibleInterface* node : nodes_) {
      if (!node->state().focusable) {
        continue;
      }
      ++focusable;
      const QString name = node->text(QAccessible::Name);
      QVERIFY2(!name.trimmed().isEmpty(), qPrintable(Describe(node) + " has no name"));
      QVERIFY2(!name.contains(QStringLiteral("[INDEX]")),
               qPrintable(Describe(node) + " is named \"" + name + "\""));
    }
    // 52 fields, 4 push buttons, 11 radio buttons.
    QVERIFY2(focusable >= 67, qPrintable(QString::number(focusable)));
  }

  // A field in a group box with no name of its own would be read by the box's caption
  // ("Параметры катушек:"); distinct names show that each field got its own.
  void fieldNamesAreDistinct() {
    QSet<QString> seen;
    for (QAccessibleInterface* node : nodes_) {
      if (qobject_cast<QLineEdit*>(node->object()) == nullptr) {
        continue;
      }
      const QString name = node->text(QAccessible::Name);
      QVERIFY2(!seen.contains(name), qPrintable(Describe(node) + " repeats \"" + name + "\""));
      seen.insert(name);
    }
  }

  void names_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const auto row = [](const char* control, const char* name) {
      QTest::newRow(control) << QString::fromLatin1(control) << U(name);
    };
    row("ea1LOW", "Длина отверстия a1 [LOW], м");
    row("ea2HIGH", "Длина катушуки a2 [HIGH], м");
    row("eb1CENTER", "Ширина отверстия b1 [CENTER], м");
    row("eLambdaCENTER", "Фактор упаковки Lambda [CENTER]");
    row("ezHIGH", "Сдвиг от центра z [HIGH], м");
    row("eRoeLOW", "Roe [LOW], Ом*м");
    row("eRoHIGH", "Ro [HIGH], кг/куб. м");
    row("eSource1", "Напряжение U, В");
    row("ex", "Координата x, м");
    row("ez", "Координата z, м");
    row("eNHIGH", "Число витков верхней катушки N [HIGH]");
    row("ejCENTER", "Плотность тока в центр. обмотке j [CENTER], А/кв. мм");
    row("eSource2", "Ток I, А");
    row("eK0", "Коэффициент преобразования в центре K0 = B0/I, Тл/А");
    row("eFi0", "Угол магнитной индукции с осью Z φ(x,y,z), градусов");
    row("em", "Общая масса провода m, кг");
    row("eReady", "Строка состояния");
    row("bCalc", "Расчет");
    row("bClear", "Очистить");
    row("bMerrit", "Меррит");
    row("bbExit", "Выход");
    row("rbU", "Источник напряжения");
    row("rbI", "Источник тока");
    row("rbAlCENTER", "Алюминий (Al)");
    row("gbMaterial", "Материал провода [LOW]");
    row("GroupBox1", "Материал провода [CENTER]");
    row("GroupBox2", "Материал провода [HIGH]");
  }

  void names() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QWidget* widget = window_.window->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(node != nullptr);
    QCOMPARE(node->text(QAccessible::Name), name);
  }

  // The source captions follow the kind of source; the names of their fields follow them.
  void nameFollowsItsCaption() {
    auto* caption = window_.Control<QLabel>("lSource2");
    auto* field = window_.Control<QLineEdit>("eSource2");
    const QString before = caption->text();
    caption->setText(U("Напряжение U, В"));
    const QString after = QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
    caption->setText(before);
    QCOMPARE(after, U("Напряжение U, В"));
  }

 private:
  ObservedWindow window_;
  std::vector<QAccessibleInterface*> nodes_;
};

QTEST_MAIN(AccessibleNamesTest)
#include "test_accessible_names.moc"
