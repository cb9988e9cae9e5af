// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map_picture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QMessageLogContext>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "cli/map_painting.h"

namespace tessavar::cli {
namespace {

// Fonts need a QGuiApplication. A command-line program has none, and may run where no display
// is: the offscreen platform draws without one, unless the user chose a platform.
void EnsureGuiApplication() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return;
  if (QCoreApplication::instance())
    throw std::runtime_error("drawing a map needs a QGuiApplication, not a QCoreApplication");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tessavar-calc";
  static char* argv[] = {name, nullptr};
  // Without a desktop session the platform tells on stderr that it made up a runtime folder; a
  // program writing a file has no use for one, and its user no use for the notice.
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context,
                                       const QString& message) {
    if (previous && !message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
      previous(type, context, message);
  });
  // Kept for the rest of the process: it is made once, for whatever else is drawn later.
  static auto* application = new QGuiApplication(argc, argv);
  (void)application;
  qInstallMessageHandler(previous);
}

enum class Format { kPng, kSvg };

Format FormatOf(const QString& path) {
  if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
    return Format::kPng;
  if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
    return Format::kSvg;
  throw std::runtime_error("cannot draw the map into " + path.toStdString() +
                           ": the file name must end in .png or .svg");
}

// A map made by SampleDeviationMap always passes; one put together otherwise may not.
void CheckMap(const analysis::DeviationMap& map) {
  const auto& e = map.extent;
  const bool grid = map.columns >= 2 && map.rows >= 2 &&
                    map.deviation.size() == static_cast<std::size_t>(map.columns) * map.rows;
  const bool extent = std::isfinite(e.h0) && std::isfinite(e.h1) && std::isfinite(e.v0) &&
                      std::isfinite(e.v1) && e.h1 > e.h0 && e.v1 > e.v0;
  const bool tolerances = std::all_of(map.tolerances.begin(), map.tolerances.end(),
                                      [](long double t) { return std::isfinite(t) && t > 0; });
  if (!grid || !extent || !tolerances)
    throw std::runtime_error(
        "cannot draw the map: its grid, its extent or its tolerances are not those of a sampled "
        "map");
}

[[noreturn]] void Fail(const QString& path, const QString& reason) {
  throw std::runtime_error("cannot write the map to " + path.toStdString() + ": " +
                           reason.toStdString());
}

}  // namespace

std::string MapPictureBytes(const analysis::DeviationMap& map, const std::string& path) {
  const QString name = QString::fromStdString(path);
  const Format format = FormatOf(name);
  CheckMap(map);
  EnsureGuiApplication();
  const MapLayout layout = LayoutMapPicture(map);

  QBuffer file;
  file.open(QIODevice::WriteOnly);
  if (format == Format::kPng) {
    QImage image(layout.size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintMapPicture(painter, map, layout);
    painter.end();
    if (!image.save(&file, "PNG"))
      Fail(name, QStringLiteral("the PNG could not be encoded"));
  } else {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(layout.size);
    svg.setViewBox(QRect(QPoint(0, 0), layout.size));
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("Отклонение индукции от центра"));
    QPainter painter;
    if (!painter.begin(&svg))
      Fail(name, QStringLiteral("the SVG could not be started"));
    PaintMapPicture(painter, map, layout);
    painter.end();
  }
  const QByteArray& bytes = file.data();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void WriteMapPicture(const analysis::DeviationMap& map, const std::string& path) {
  const std::string bytes = MapPictureBytes(map, path);
  const QString name = QString::fromStdString(path);
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly))
    Fail(name, file.errorString());
  const auto size = static_cast<qint64>(bytes.size());
  // Nothing is renamed into place unless every byte reached the temporary file.
  if (file.write(bytes.data(), size) != size || !file.commit())
    Fail(name, file.errorString());
}

}  // namespace tessavar::cli
