// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// Renders an SVG drawing into a square PNG of the given size: the installed raster icons are
// made at build time from the one SVG source of the application icon.
// Usage: tessavar_render_icon <drawing.svg> <icon.png> <size in pixels>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <drawing.svg> <icon.png> <size>\n", argv[0]);
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString target = QString::fromLocal8Bit(argv[2]);
  bool isNumber = false;
  const int size = QString::fromLatin1(argv[3]).toInt(&isNumber);
  if (!isNumber || size <= 0) {
    std::fprintf(stderr, "%s: the size must be a positive number of pixels\n", argv[0]);
    return 2;
  }

  QSvgRenderer renderer(source);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "%s: cannot read the drawing %s\n", argv[0], argv[1]);
    return 1;
  }
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
  }
  if (!image.save(target, "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
