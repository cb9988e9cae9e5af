// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace tessavar::testing {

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
