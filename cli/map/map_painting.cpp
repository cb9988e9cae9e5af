// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map/map_painting.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "cli/map/contour_lines.h"

namespace tessavar::cli {
namespace {

using analysis::DeviationMap;

// Turns a sampled map and its finished layout into paint calls; positions of texts and marks come
// from the layout. PaintMapPicture takes the logarithms of the samples once, and that vector feeds
// both the colour field and the contour lines, so the two agree. PlotMapping carries plane and
// grid coordinates to pixels for what is drawn inside the plot. The helpers share the painter's
// state: DrawTicks and DrawText paint with the pen their caller left, so a caller sets it first.
// Later steps cover earlier ones: colours, contours, sections, then the frame.
constexpr double kMinSection = 5;

// Colours that stand out from every colour of the scale and from the sections' grey.
constexpr std::array<QRgb, kMaxContours> kContourColours = {0xffffff, 0xff3d8b, 0xff9f1c, 0x000000,
                                                            0x00e5ff, 0xb00020, 0x8c510a, 0x1e90ff};
const QColor kFrame{0x20, 0x20, 0x20};
const QColor kSectionEdge{0x40, 0x40, 0x40};

// Pixels of the plane's points and of the grid's.
struct PlotMapping {
  // Held by reference, so the map has to outlive the mapping.
  const DeviationMap& map;
  QRectF plot;
  double X(long double h) const {
    return plot.left() +
           static_cast<double>((h - map.extent.h0) / (map.extent.h1 - map.extent.h0)) *
               plot.width();
  }
  double Y(long double v) const {
    // Pixel rows count downwards while v rises, so the distance is taken off the bottom edge: v0
    // lands on plot.bottom() and v1 on plot.top().
    return plot.bottom() -
           static_cast<double>((v - map.extent.v0) / (map.extent.v1 - map.extent.v0)) *
               plot.height();
  }
  QPointF Grid(const GridPoint& p) const {
    // The samples span columns - 1 intervals, so the first and last columns lie exactly on the
    // plot's edges. Row 0 is the bottom one. A grid needs at least two columns and two rows here.
    return {plot.left() + p.column / (map.columns - 1) * plot.width(),
            plot.bottom() - p.row / (map.rows - 1) * plot.height()};
  }
};

// log10 of the deviation, held a decade beyond either end of the scale: zero takes the bottom
// colour, and an infinite or undefined value on a wire the top, while the interpolation between
// samples stays finite.
std::vector<double> LogDeviation(const DeviationMap& map, const LogColourScale& scale) {
  std::vector<double> values(map.deviation.size());
  // A scale from decade -4 to -1 holds its values within -5 and 0, so a deviation of 1E-7 is
  // stored as -5.
  const double low = scale.lowDecade - 1.0, high = scale.highDecade + 1.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const long double d = map.deviation[i];
    // NaN is tested first because it also fails d > 0 and would otherwise take the bottom value.
    // The logarithm is taken in long double, before the conversion, so a deviation too small for a
    // double still has its true decade when it is clamped.
    values[i] = std::isnan(d) ? high
                : d > 0       ? std::clamp(static_cast<double>(std::log10(d)), low, high)
                              : low;
  }
  return values;
}

// The colours of the plot, one per pixel, from the samples interpolated bilinearly.
QImage ColourField(const DeviationMap& map, const LogColourScale& scale,
                   const std::vector<double>& logs, QSize pixels) {
  QImage image(pixels, QImage::Format_RGB32);
  const auto at = [&](int c, int r) { return logs[static_cast<std::size_t>(r) * map.columns + c]; };
  for (int j = 0; j < pixels.height(); ++j) {
    // Sampled at pixel centres, top row first: with 4 pixel rows over 3 grid rows, j = 0 gives gy
    // = 1.75 and j = 3 gives 0.25.
    const double gy = (1 - (j + 0.5) / pixels.height()) * (map.rows - 1);
    // The cell's lower row stops at rows - 2, so that row r + 1 still exists for the
    // interpolation.
    const int r = std::min(static_cast<int>(gy), map.rows - 2);
    const double fy = gy - r;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(j));
    for (int i = 0; i < pixels.width(); ++i) {
      const double gx = (i + 0.5) / pixels.width() * (map.columns - 1);
      const int c = std::min(static_cast<int>(gx), map.columns - 2);
      const double fx = gx - c;
      const double value = (1 - fy) * ((1 - fx) * at(c, r) + fx * at(c + 1, r)) +
                           fy * ((1 - fx) * at(c, r + 1) + fx * at(c + 1, r + 1));
      line[i] = LogColourScale::ColourAt(scale.DecadePosition(value)).rgb();
    }
  }
  return image;
}

void DrawContours(QPainter& painter, const PlotMapping& mapping, const std::vector<double>& logs) {
  const DeviationMap& map = mapping.map;
  for (std::size_t i = 0; i < map.tolerances.size(); ++i) {
    const double level = static_cast<double>(std::log10(map.tolerances[i]));
    QPainterPath path;
    for (const ContourSegment& segment : ContourSegments(logs, map.columns, map.rows, level)) {
      // The segments are separate strokes, with a move before each, so their order does not
      // matter. The round caps close the notches where two of them meet at an angle.
      path.moveTo(mapping.Grid(segment.from));
      path.lineTo(mapping.Grid(segment.to));
    }
    if (path.isEmpty())
      continue;
    painter.setPen(
        QPen(ContourColour(static_cast<int>(i)), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
}

void DrawSections(QPainter& painter, const PlotMapping& mapping) {
  painter.setPen(QPen(kSectionEdge, 1));
  painter.setBrush(kSectionFill);
  for (const analysis::SectionRect& s : mapping.map.sections) {
    // The corner with v1 comes first because it is the upper one in pixels; this keeps the height
    // positive for the comparison with kMinSection.
    QRectF rect(QPointF(mapping.X(s.h0), mapping.Y(s.v1)),
                QPointF(mapping.X(s.h1), mapping.Y(s.v0)));
    // A winding thinner than a few pixels would vanish into its edge: it keeps its centre and
    // grows to the least size that shows its colour.
    const QPointF centre = rect.center();
    rect.setWidth(std::max(rect.width(), kMinSection));
    rect.setHeight(std::max(rect.height(), kMinSection));
    // setWidth and setHeight keep the left and top edges in place, so the centre has to be put
    // back: a 1 px wide section centred on x = 200 ends up between 197.5 and 202.5.
    rect.moveCenter(centre);
    painter.drawRect(rect);
  }
  // A system's cuts, in any pose: the convex pieces of a winding's cut, or a thin turn's point
  // or side.
  const auto polygonOf = [&](const std::vector<std::array<long double, 2>>& corners) {
    QPolygonF polygon;
    for (const auto& [h, v] : corners)
      polygon << QPointF(mapping.X(h), mapping.Y(v));
    return polygon;
  };
  for (const analysis::SectionPolygon& cut : mapping.map.cuts) {
    const QPolygonF outline = polygonOf(cut.corners);
    const QRectF bounds = outline.boundingRect();
    // Both sides must be small: a long, thin cut keeps its outline. A single point has empty
    // bounds and is also drawn as a patch, so the polyline branch below receives two-point cuts.
    if (bounds.width() < kMinSection && bounds.height() < kMinSection) {
      // Too small to show its shape, as a thin winding above: the least patch that shows.
      QRectF patch(0, 0, kMinSection, kMinSection);
      patch.moveCenter(bounds.center());
      painter.drawRect(patch);
    } else if (outline.size() < 3) {
      painter.setPen(QPen(kSectionEdge, 2));
      painter.drawPolyline(outline);
      // Back to the thin edge for the cuts that follow.
      painter.setPen(QPen(kSectionEdge, 1));
    } else {
      painter.drawPolygon(outline);
    }
  }
}

void DrawText(QPainter& painter, const PlacedText& text) {
  // The origin and rotation apply to this text alone; without the restore they would add up from
  // one text to the next. The font is put back as well.
  painter.save();
  painter.setFont(FontOf(text.role));
  painter.translate(text.origin);
  painter.rotate(text.degrees);
  painter.drawText(QPointF(0, 0), text.text);
  painter.restore();
}

void DrawTicks(QPainter& painter, const std::vector<PlacedTick>& ticks) {
  for (const PlacedTick& tick : ticks) {
    painter.drawLine(tick.mark);
    DrawText(painter, tick.label);
  }
}

void DrawAxes(QPainter& painter, const MapLayout& layout) {
  painter.setPen(QPen(kFrame, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(layout.plot);
  DrawTicks(painter, layout.horizontalTicks);
  DrawTicks(painter, layout.verticalTicks);
  DrawText(painter, layout.horizontalLabel);
  DrawText(painter, layout.verticalLabel);
}

void DrawColourBar(QPainter& painter, const MapLayout& layout) {
  const QRectF& bar = layout.colourBar;
  // One pixel wide and stretched across the bar when drawn. Row 0 is the top, so the position runs
  // from nearly 1 down to nearly 0.
  QImage strip(1, static_cast<int>(bar.height()), QImage::Format_RGB32);
  for (int j = 0; j < strip.height(); ++j)
    strip.setPixel(0, j, LogColourScale::ColourAt(1 - (j + 0.5) / strip.height()).rgb());
  painter.drawImage(bar, strip);

  for (std::size_t i = 0; i < layout.toleranceMarks.size(); ++i) {
    const double y = layout.toleranceMarks[i];
    // Mark i takes the colour of contour i, so the layout's marks must keep the order of the map's
    // tolerances.
    painter.setPen(QPen(ContourColour(static_cast<int>(i)), 2.5));
    painter.drawPolyline(QPolygonF({QPointF(bar.left(), y), QPointF(bar.right(), y)}));
  }
  painter.setPen(QPen(kFrame, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(bar);
  DrawTicks(painter, layout.decadeTicks);
  DrawText(painter, layout.scaleCaption);
}

void DrawLegend(QPainter& painter, const MapLayout& layout) {
  for (const LegendItem& item : layout.legend) {
    const QRectF& r = item.sampleRect;
    if (item.sample == LegendItem::kContour) {
      // The sample on a colour of the scale's lower half, so a white line shows.
      painter.setPen(Qt::NoPen);
      painter.setBrush(LogColourScale::ColourAt(0.25));
      painter.drawRect(r);
      painter.setPen(QPen(ContourColour(item.tolerance), 2.5, Qt::SolidLine, Qt::RoundCap));
      painter.drawPolyline(QPolygonF(
          {QPointF(r.left() + 3, r.center().y()), QPointF(r.right() - 3, r.center().y())}));
    } else if (item.sample == LegendItem::kSection) {
      painter.setPen(QPen(kSectionEdge, 1));
      painter.setBrush(kSectionFill);
      painter.drawRect(r);
    }
    // The samples leave their own pen behind, which would colour the label.
    painter.setPen(kFrame);
    DrawText(painter, item.label);
  }
}

}  // namespace

QColor ContourColour(int index) {
  // Indices past the end of the table start over from its first colour. This QColor constructor
  // ignores the alpha byte, so the plain RGB values come out opaque.
  return QColor(kContourColours[static_cast<std::size_t>(index) % kContourColours.size()]);
}

void PaintMapPicture(QPainter& painter, const DeviationMap& map, const MapLayout& layout) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The background has to be painted first: a new QImage starts with undefined pixels.
  painter.fillRect(QRect(QPoint(0, 0), layout.size), Qt::white);

  const PlotMapping mapping{map, layout.plot};
  const std::vector<double> logs = LogDeviation(map, layout.scale);
  painter.drawImage(layout.plot, ColourField(map, layout.scale, logs, layout.plot.size().toSize()));
  painter.save();
  // Sections may reach past the extent, and small ones are enlarged, so both they and the contours
  // are cut at the plot's edge. The restore lifts the clip before the axes, whose labels lie
  // outside.
  painter.setClipRect(layout.plot);
  DrawContours(painter, mapping, logs);
  DrawSections(painter, mapping);
  painter.restore();
  DrawAxes(painter, layout);
  DrawColourBar(painter, layout);
  painter.setPen(kFrame);
  DrawText(painter, layout.title);
  DrawText(painter, layout.subtitle);
  DrawLegend(painter, layout);
}

}  // namespace tessavar::cli
