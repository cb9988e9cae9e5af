// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QApplication;

namespace tessavar {

class TfTessavar_V10;

// Start-up step 2, after the application object exists: its names, its style and the toolkit's
// Russian texts.
void SetUpApplication(QApplication& app);

// Start-up step 4 up to the message loop: show the window, frame included, centred on the work
// area of its screen, activate it and put the focus on the first control of the tab order.
void ShowMainWindow(TfTessavar_V10& window);

}  // namespace tessavar
