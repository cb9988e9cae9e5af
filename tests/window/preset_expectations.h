// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "commands/wire_materials.h"

namespace tessavar::testing {

// The stock materials as the window's reference panel shows them, in the order of its buttons:
// the names in the controls' object names, the resistivity (ohm*m) and the density (kg/m^3),
// written out here so that a slip in the product's table shows.
using Material = MaterialIndex;
inline constexpr const char* kMaterialNames[] = {"Cu", "Al", "Fe"};
inline constexpr const char* kStockResistivity[] = {"1.67E-8", "2.69E-8", "9.71E-8"};
inline constexpr const char* kStockDensity[] = {"8700", "2300", "8300"};

// The stock texts of a material as the window's edit boxes hold them.
inline QString Resistivity(Material m) {
  return QString::fromLatin1(kStockResistivity[m]);
}
inline QString Density(Material m) {
  return QString::fromLatin1(kStockDensity[m]);
}

// Every entry of `after` that differs from `expected`, as "name: 'got' instead of 'wanted'",
// so that a failure names each field a command wrote wrongly or should have left alone.
inline QStringList Differences(const QMap<QString, QString>& expected,
                               const QMap<QString, QString>& after) {
  QStringList differences;
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    const QString wanted = expected.value(it.key());
    if (wanted != it.value())
      differences << QStringLiteral("%1: '%2' instead of '%3'").arg(it.key(), it.value(), wanted);
  }
  return differences;
}

// `before` with the writes "name=text" applied ("name=" empties a text or unchecks a button).
inline QMap<QString, QString> WithWrites(QMap<QString, QString> before, const QStringList& writes) {
  for (const QString& write : writes) {
    const qsizetype at = write.indexOf(QLatin1Char('='));
    before[write.left(at)] = write.mid(at + 1);
  }
  return before;
}

}  // namespace tessavar::testing
