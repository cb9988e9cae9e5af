#pragma once

#include <QFont>
#include <QString>

class QApplication;

namespace tessavar {

class TfTessavar_V10;

// The application title: it names the program and is the caption of its error boxes.
QString ApplicationTitle();

// The main window's caption, shown exactly as it is (nothing appended by the platform).
QString WindowCaption();

// The window font: a sans font with full Cyrillic coverage at 8 points, whose metrics match the
// pixel layout of the window (Liberation Sans has the advance widths of the usual 8-point UI
// font, so every caption fits the space the layout gives it).
QFont WindowFont();

// Start-up step 2, after the application object exists: its names, its style and the toolkit's
// Russian texts.
void SetUpApplication(QApplication& app);

// Start-up step 4 up to the message loop: show the window, frame included, centred on the work
// area of its screen, activate it and put the focus on the first control of the tab order.
void ShowMainWindow(TfTessavar_V10& window);

}  // namespace tessavar
