// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QWidget;

namespace tessavar {

// The text of the application's error box: the message, with a full stop appended when its last
// character sorts after "." (code above 0x2E), so "Floating point overflow" gets one and a
// message that already ends in "." (or in ")" or a blank, which sort before it) does not.
QString ErrorBoxText(const QString& message);

// Shows the application's modal error box over `parent`: the application title as caption, the
// stop icon, one OK button and ErrorBoxText(message) as plain text, character for character.
// Returns when the user has pressed OK.
void ShowErrorBox(QWidget* parent, const QString& message);

}  // namespace tessavar
