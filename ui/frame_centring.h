// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace tessavar {

// Places a top-level window that is about to be shown so that the whole window, frame and title
// bar included, is centred on the work area of its screen (the screen less the panels).
//
// The window manager adds the frame only once it takes the window, after show(), so the window
// is first placed with its client area centred: right where there is no window manager and
// hence no frame. At the window's first paint the frame is known (the manager frames a window
// before it maps it); if there is one, the frame is then moved to the centre, once.
void CentreOnWorkArea(QWidget& window);

}  // namespace tessavar
