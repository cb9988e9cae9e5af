// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map/map_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QMessageLogContext>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "cli/map/map_painting.h"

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

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(text.end() - end.size(), text.end(), end.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// A map made by SampleDeviationMap within the picture's bounds always passes; one put together
// otherwise may not.
void CheckMap(const analysis::DeviationMap& map) {
  const auto& e = map.extent;
  const bool grid = map.columns >= 2 && map.rows >= 2 &&
                    map.deviation.size() == static_cast<std::size_t>(map.columns) * map.rows;
  const bool tolerances = std::all_of(map.tolerances.begin(), map.tolerances.end(),
                                      [](long double t) { return std::isfinite(t) && t > 0; });
  if (!grid || !tolerances)
    throw std::runtime_error(
        "cannot draw the map: its grid or its tolerances are not those of a sampled map");
  const auto check = [](const std::optional<std::string>& problem, const char* what) {
    if (problem)
      throw std::runtime_error(std::string("cannot draw the map: its ") + what + " " + *problem);
  };
  check(RangeProblem(e.h0, e.h1), "horizontal range");
  check(RangeProblem(e.v0, e.v1), "vertical range");
  check(CoordinateProblem(map.at), "plane's offset");
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(std::string_view path) {
  if (EndsWithNoCase(path, ".png"))
    return PictureFormat::kPng;
  if (EndsWithNoCase(path, ".svg"))
    return PictureFormat::kSvg;
  return std::nullopt;
}

std::optional<std::string> CoordinateProblem(long double coordinate) {
  if (!(std::fabs(coordinate) <= kMaxMapCoordinate))
    return "lies beyond ±1E6 m, farther than a map reaches";
  return std::nullopt;
}

std::optional<std::string> RangeProblem(long double from, long double to) {
  if (auto problem = CoordinateProblem(from))
    return problem;
  if (auto problem = CoordinateProblem(to))
    return problem;
  if (!(from < to))
    return std::string("is not a rising range");
  const long double magnitude = std::max(std::fabs(from), std::fabs(to));
  if (to - from < kMinMapSpan || to - from < kMinRelativeSpan * magnitude)
    return std::string(
        "is too narrow to draw: its ends must lie at least 1E-9 m and 1E-12 of their size "
        "apart");
  return std::nullopt;
}

std::string MapPictureBytes(const analysis::DeviationMap& map, PictureFormat format) {
  CheckMap(map);
  EnsureGuiApplication();
  const MapLayout layout = LayoutMapPicture(map);

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == PictureFormat::kPng) {
    QImage image(layout.size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintMapPicture(painter, map, layout);
    painter.end();
    if (!image.save(&buffer, "PNG"))
      throw std::runtime_error("cannot draw the map: the PNG could not be encoded");
  } else {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(layout.size);
    svg.setViewBox(QRect(QPoint(0, 0), layout.size));
    svg.setResolution(96);
    svg.setTitle(layout.title.text);
    QPainter painter;
    if (!painter.begin(&svg))
      throw std::runtime_error("cannot draw the map: the SVG could not be started");
    PaintMapPicture(painter, map, layout);
    painter.end();
  }
  return bytes.toStdString();
}

}  // namespace tessavar::cli
