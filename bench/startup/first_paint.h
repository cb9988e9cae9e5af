// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace tessavar::bench {

// Ends the event loop from the first paint event of `window`: the quit is queued there, so exec()
// returns once that first frame is drawn and handed to the platform. (A zero timer started
// after show() fires before anything is painted.)
void QuitOnFirstPaint(QWidget& window);

// Writes "first_frame_ns <CLOCK_MONOTONIC nanoseconds>" to stdout for the start-up runner, which
// compares it with the moment it started the process. Call it right after exec() returns.
void ReportFirstFrame();

}  // namespace tessavar::bench
