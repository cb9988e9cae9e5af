// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/art_resources.h"

#include <QPainter>
#include <QSvgRenderer>

// Q_INIT_RESOURCE must be used outside any namespace. The resources are compiled into a static
// library, so nothing would pull them into the program without this reference.
static void RegisterArt() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(art);
    return true;
  }();
  (void)registered;
}

namespace tessavar {

QIcon ApplicationIcon() {
  RegisterArt();
  return QIcon(QStringLiteral(":/art/icon.svg"));
}

QIcon ExitGlyph() {
  RegisterArt();
  return QIcon(QStringLiteral(":/art/exit.svg"));
}

QPixmap ExplanatoryPicture(qreal devicePixelRatio) {
  RegisterArt();
  const QSize size(356, 180);
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/art/picture.svg"));
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}

}  // namespace tessavar
