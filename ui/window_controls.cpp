// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/window_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <string_view>

#include "commands/wire_materials.h"
#include "ui/clickable_label.h"

namespace tessavar {

namespace {

// Turns the name-to-widget hash of the built window into a struct of typed pointers, so that
// handlers need no lookups or casts. ResolveControls asks a short-lived Resolver for each control
// by object name, composing the names of repeated controls from prefix, symbol and coil. The first
// name that is absent or has the wrong type throws, so no partly filled struct is returned.
QString Latin1(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The control named `name`, of type T.
class Resolver {
 public:
  explicit Resolver(const QHash<QString, QWidget*>& built) : built_(built) {}

  template <typename T>
  T* Get(const QString& name) const {
    // An absent name yields a null pointer, which qobject_cast passes through, so one test covers
    // both a missing control and one of another type.
    T* control = qobject_cast<T*>(built_.value(name));
    if (control == nullptr) {
      throw std::logic_error("the main window has no control " + name.toStdString() +
                             " of the kind its handlers need");
    }
    return control;
  }

  // The suffix goes before the coil name: "rb" with "Cu" gives rbCuLOW for the LOW coil.
  template <typename T>
  PerCoil<T*> PerCoilOf(const QString& prefix, const QString& suffix = {}) const {
    PerCoil<T*> controls;
    for (CoilIndex k : kCoils)
      controls[k] = Get<T>(prefix + suffix + QString::fromLatin1(CoilName(k)));
    return controls;
  }

 private:
  // Held by reference, so the hash must outlive the resolver.
  const QHash<QString, QWidget*>& built_;
};

}  // namespace

QLineEdit* WindowControls::box(EditBox b) const {
  // The index is not checked here; it must fit the table it names.
  return b.table == EditBox::Table::kInput ? inputs[b.index] : results[b.index];
}

WindowControls ResolveControls(const QHash<QString, QWidget*>& built) {
  const Resolver find(built);
  WindowControls c;
  for (int i = 0; i < kInputCount; ++i)
    c.inputs[i] = find.Get<QLineEdit>(QString::fromStdString(InputObjectName(kReadingOrder[i])));
  // Stored by the field's own row, whatever its place in kResultFields.
  for (const ResultField& field : kResultFields)
    c.results[field.row] = find.Get<QLineEdit>(Latin1(field.name));

  c.Lambda = find.PerCoilOf<QLineEdit>(QStringLiteral("eLambda"));
  c.Roe = find.PerCoilOf<QLineEdit>(QStringLiteral("eRoe"));
  c.Ro = find.PerCoilOf<QLineEdit>(QStringLiteral("eRo"));
  for (int m = 0; m < 3; ++m) {
    const QString symbol = Latin1(kWireMaterials[m].symbol);
    const PerCoil<QRadioButton*> buttons =
        find.PerCoilOf<QRadioButton>(QStringLiteral("rb"), symbol);
    // The lookup gives one material across the coils, while the struct is indexed by coil first,
    // then material.
    for (CoilIndex k : kCoils)
      c.material[k][m] = buttons[k];
    c.resistivityLabels[m] = find.Get<ClickableLabel>(QStringLiteral("lRoe") + symbol);
    c.densityLabels[m] = find.Get<ClickableLabel>(QStringLiteral("lRo") + symbol);
    // These names count from 1: m = 0 finds lLambda01.
    c.packingLabels[m] = find.Get<ClickableLabel>(QStringLiteral("lLambda0%1").arg(m + 1));
  }
  c.lC01 = find.Get<ClickableLabel>(QStringLiteral("lC01"));
  c.lC03 = find.Get<ClickableLabel>(QStringLiteral("lC03"));
  c.lC04 = find.Get<ClickableLabel>(QStringLiteral("lC04"));

  c.rbU = find.Get<QRadioButton>(QStringLiteral("rbU"));
  c.rbI = find.Get<QRadioButton>(QStringLiteral("rbI"));
  c.lSource1 = find.Get<QLabel>(QStringLiteral("lSource1"));
  c.lSource2 = find.Get<QLabel>(QStringLiteral("lSource2"));
  c.eReady = find.Get<QLineEdit>(QStringLiteral("eReady"));

  c.bCalc = find.Get<QPushButton>(QStringLiteral("bCalc"));
  c.bClear = find.Get<QPushButton>(QStringLiteral("bClear"));
  c.bMerrit = find.Get<QPushButton>(QStringLiteral("bMerrit"));
  c.bbExit = find.Get<QPushButton>(QStringLiteral("bbExit"));
  return c;
}

}  // namespace tessavar
