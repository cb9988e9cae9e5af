// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>

#include "ui/Tessavar_V10.h"
#include "ui/build_settings.h"
#include "ui/frame_centring.h"
#include "ui/toolkit_translation.h"
#include "ui/window_style.h"

namespace tessavar {

void SetUpApplication(QApplication& app) {
  // The title is kept by ApplicationTitle() (window_identity.h) for the error boxes, not set as the
  // display name: Qt appends a set display name to every window caption, and the caption must stay
  // as it is.
  QCoreApplication::setApplicationName(QStringLiteral("tessavar"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
  // Lets the desktop match the window to its menu entry and icon (the Wayland app id).
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kApplicationId));
  // Controls sit at fixed pixel positions; one style everywhere keeps their frames and margins
  // (and so the room left for the captions) the same on every desktop.
  app.setStyle(new WindowStyle);
  InstallToolkitTranslation(app);
}

void ShowMainWindow(TfTessavar_V10& window) {
  CentreOnWorkArea(window);
  window.show();
  // Without a window manager (a bare X server) the window gets the keyboard only when asked.
  window.activateWindow();
  window.raise();
  window.controls().bCalc->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace tessavar
