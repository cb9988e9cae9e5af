// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QString>

namespace tessavar {

// What the main window shows of itself: its title, caption and font. The window and its error
// box own them; start-up only sets up the application and shows the window.

// The application title: it names the program and is the caption of its error boxes.
QString ApplicationTitle();

// The main window's caption, shown exactly as it is (nothing appended by the platform).
QString WindowCaption();

// The window font: a sans font with full Cyrillic coverage at 8 points, whose metrics match the
// pixel layout of the window (Liberation Sans has the advance widths of the usual 8-point UI
// font, so every caption fits the space the layout gives it).
QFont WindowFont();

}  // namespace tessavar
