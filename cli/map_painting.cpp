// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map_painting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "cli/contour_lines.h"

namespace tessavar::cli {
namespace {

using analysis::DeviationMap;

// The longer side of the plot, and the shortest the colour bar may be, px.
constexpr double kPlotLongSide = 560;
// A plot lower than this gets a bar that reaches below it, so LayoutMapPicture takes the picture's
// bottom from whichever ends lower, the axis label or the bar.
constexpr double kMinBarHeight = 220;
// The shorter side of the plot at least, px: a plane far longer than wide is stretched across.
constexpr double kMinPlotSide = 160;
// The pad and the tick length are used twice: LayoutMapPicture reserves room with them and the
// Draw functions place text with them. The plain gaps beside them, such as 3, 4, 6 and 10, are
// repeated in both places too, so a change has to be made on both sides to keep the text in its
// room.
constexpr double kPad = 18;
constexpr double kTick = 5;
constexpr double kBarWidth = 20;
constexpr double kLegendSample = 30;
constexpr double kMinSection = 5;

// Indexed by the tolerance's position in the map through ContourColour, which starts over after
// the fourth: index 4 is white again.
constexpr std::array<QRgb, 4> kContourColours = {0xffffff, 0xff3d8b, 0xff9f1c, 0x000000};
const QColor kFrame{0x20, 0x20, 0x20};
const QColor kSectionEdge{0x40, 0x40, 0x40};

// The size is in pixels, not points, so it does not depend on the resolution of the device painted
// on, and the widths measured for the layout fit the text painted later.
QFont Font(int pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}
// The layout measures with the same font functions that the drawing uses; a size changed in one of
// them moves both.
QFont TickFont() {
  return Font(13);
}
QFont LabelFont() {
  return Font(15);
}
QFont TitleFont() {
  return Font(19, true);
}
QFont SubtitleFont() {
  return Font(14);
}

// A number as a person reads it: a true minus sign, and no "-0".
QString Readable(QString text) {
  if (text.startsWith(u'-')) {
    // Stays true while the characters after the minus are zeros or the point: "-0.00" loses its
    // sign, "-0.05" keeps it as a true minus. A minus inside an exponent is left as it is.
    bool zero = true;
    for (QChar c : text.mid(1))
      zero = zero && (c == u'0' || c == u'.');
    text = zero ? text.mid(1) : QChar(0x2212) + text.mid(1);
  }
  return text;
}

// The digits are looked up one by one after the sign: -12 gives "⁻¹²", and 0 gives "⁰".
QString Superscript(int exponent) {
  static const char16_t kDigits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
  QString text = exponent < 0 ? QStringLiteral("⁻") : QString();
  for (QChar c : QString::number(std::abs(exponent)))
    text += QChar(kDigits[c.digitValue()]);
  return text;
}

// 10⁻³, or 2.5·10⁻³ for a value that is not a power of ten.
QString PowerOfTen(double value) {
  // The small addition keeps a power of ten whose logarithm comes out a hair below the whole
  // number in its own decade; otherwise the mantissa would be near 10. The value must be positive.
  const int exponent = static_cast<int>(std::floor(std::log10(value) + 1e-12));
  const double mantissa = value / std::pow(10.0, exponent);
  const QString power = QStringLiteral("10") + Superscript(exponent);
  // The tolerance absorbs rounding in the division, so an exact power is written without a
  // mantissa.
  if (std::fabs(mantissa - 1) < 1e-9)
    return power;
  return QString::number(mantissa, 'g', 3) + QChar(0x00b7) + power;
}

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks over `range`.
double TickStep(double range, double count) {
  const double raw = range / count;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double norm = raw / magnitude;
  // The quotient goes to a round neighbour: a range of 0.4 over 7 ticks gives 0.057, norm 5.7 and
  // a step of 0.05, while a range of 0.5 gives 0.071, norm 7.1 and a step of 0.1.
  return (norm < 1.5 ? 1 : norm < 3 ? 2 : norm < 7 ? 5 : 10) * magnitude;
}

// The value is in the units of the axis it belongs to: metres on the plot's axes, the decade's
// exponent on the colour bar.
struct Tick {
  double value;
  QString text;
};
// Ticks at multiples of a round step, the smallest step at which the labels keep clear of each
// other: along the axis, a label needs its width (horizontal axis) or its height (vertical).
std::vector<Tick> Ticks(double from, double to, double pixels, bool horizontal) {
  const QFontMetricsF metrics(TickFont());
  // The first guess is about one tick per 80 px, and no fewer than two: 560 px ask for 7. The
  // range must be finite and positive, since TickStep takes its logarithm.
  double step = TickStep(to - from, std::max(2.0, pixels / 80));
  for (;;) {
    // As many decimals as the step needs: 0.05 has the logarithm -1.3, floored to -2, hence two; a
    // step of 20 has none.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    std::vector<Tick> ticks;
    double room = 0;
    // The small tolerances keep a tick on an end that is a multiple of the step but misses it by
    // rounding. From -0.2 to 0.2 with a step of 0.05, k runs from -4 to 4. Multiplying k by the
    // step avoids the error that repeated addition would build up.
    for (double k = std::ceil(from / step - 1e-9); k * step <= to + step * 1e-9; ++k) {
      ticks.push_back({k * step, Readable(QString::number(k * step, 'f', decimals))});
      room = std::max(room, horizontal ? metrics.horizontalAdvance(ticks.back().text) + 12
                                       : metrics.height() + 6);
    }
    // The left side is the distance between ticks in pixels: 0.05 of a range of 0.4 over 560 px is
    // 70. Two ticks or fewer are accepted even when crowded, which ends the loop, as coarser steps
    // leave fewer ticks.
    if (step / (to - from) * pixels >= room || ticks.size() <= 2)
      return ticks;
    // The next round step: 1 -> 2 -> 5 -> 10.
    const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    // Rounded because the quotient may come out just beside 1, 2 or 5, and the comparisons below
    // need the whole number. A step of 0.05 gives 5 and moves on to 0.1.
    const double norm = std::round(step / magnitude);
    step = (norm < 2 ? 2 : norm < 5 ? 5 : 10) * magnitude;
  }
}

// Zero for an empty list. The layout reserves this width and the axis and bar captions are set
// beyond it, so both must pass the same ticks.
double WidestText(const QFont& font, const std::vector<Tick>& ticks) {
  const QFontMetricsF metrics(font);
  double width = 0;
  for (const Tick& tick : ticks)
    width = std::max(width, metrics.horizontalAdvance(tick.text));
  return width;
}

QString Title() {
  return QStringLiteral("Отклонение индукции от центра");
}
// The arguments are put in by one call, so a percent sign with a digit in the model's name is not
// taken for another placeholder.
QString Subtitle(const DeviationMap& map) {
  return QStringLiteral("Плоскость %1%2 при %3 = %4 м · модель: %5")
      .arg(QString::fromLatin1(analysis::HorizontalAxisName(map.plane)),
           QString::fromLatin1(analysis::VerticalAxisName(map.plane)),
           QString::fromLatin1(analysis::NormalAxisName(map.plane)),
           Readable(QString::number(static_cast<double>(map.at), 'g', 6)),
           QString::fromStdString(map.model));
}
QString AxisLabel(const char* axis) {
  return QString::fromLatin1(axis) + QStringLiteral(", м");
}
QString ScaleCaption() {
  return QStringLiteral("|B − B₀| / |B₀|");
}
QString ToleranceCaption() {
  return QStringLiteral("допуск:");
}
QString SectionsText() {
  return QStringLiteral("сечения обмоток");
}

// The legend's entries: the caption of the tolerances and a line sample with each, then a patch
// for the sections when the plot shows any.
struct LegendEntry {
  enum Sample { kNoSample, kContour, kSection };
  QString text;
  Sample sample;
  // Read for contour samples; the other entries carry -1.
  int tolerance;  // the tolerance's index for a contour sample
};
bool ShowsSections(const DeviationMap& map) {
  const auto& e = map.extent;
  return std::any_of(map.sections.begin(), map.sections.end(), [&](const auto& s) {
    return s.h1 >= e.h0 && s.h0 <= e.h1 && s.v1 >= e.v0 && s.v0 <= e.v1;
  });
}
// Both the layout, for the width, and DrawLegend build this list from the map, so it must depend
// on nothing else. It is empty when there are no tolerances and no section lies in view.
std::vector<LegendEntry> LegendEntries(const DeviationMap& map) {
  std::vector<LegendEntry> entries;
  if (!map.tolerances.empty())
    entries.push_back({ToleranceCaption(), LegendEntry::kNoSample, -1});
  for (std::size_t i = 0; i < map.tolerances.size(); ++i) {
    entries.push_back({PowerOfTen(static_cast<double>(map.tolerances[i])), LegendEntry::kContour,
                       static_cast<int>(i)});
  }
  if (ShowsSections(map))
    entries.push_back({SectionsText(), LegendEntry::kSection, -1});
  return entries;
}
// The gap parts a sample from its text, and the caption from the first sample; the spacing parts
// one entry from the next.
constexpr double kLegendGap = 6, kLegendSpacing = 20;
double LegendEntryWidth(const QFontMetricsF& metrics, const LegendEntry& entry) {
  return (entry.sample == LegendEntry::kNoSample ? 0 : kLegendSample + kLegendGap) +
         metrics.horizontalAdvance(entry.text);
}
double LegendWidth(const std::vector<LegendEntry>& entries) {
  const QFontMetricsF metrics(LabelFont());
  double width = 0;
  for (const LegendEntry& entry : entries)
    width += LegendEntryWidth(metrics, entry) + kLegendSpacing;
  // The spacing after the last entry is taken off again; an empty list would otherwise give a
  // negative width.
  return entries.empty() ? 0 : width - kLegendSpacing;
}

std::vector<Tick> DecadeTicks(const LogColourScale& scale) {
  std::vector<Tick> ticks;
  // Both ends are included: a scale from -4 to -1 has four ticks. The value kept is the exponent,
  // which DrawColourBar places linearly.
  for (int d = scale.lowDecade; d <= scale.highDecade; ++d)
    ticks.push_back({static_cast<double>(d), PowerOfTen(std::pow(10.0, d))});
  return ticks;
}

// Pixels of the plane's points and of the grid's.
struct PlotMapping {
  // A reference, so the mapping must not outlive the map.
  const DeviationMap& map;
  QRectF plot;
  // The differences are taken in long double and only the fraction is converted, so a narrow range
  // far from zero keeps its digits. With plot.left() at 100 and a width of 560, 0.1 in a range
  // from -0.2 to 0.2 lies three quarters along, at 520.
  double X(long double h) const {
    return plot.left() +
           static_cast<double>((h - map.extent.h0) / (map.extent.h1 - map.extent.h0)) *
               plot.width();
  }
  double Y(long double v) const {
    return plot.bottom() -
           static_cast<double>((v - map.extent.v0) / (map.extent.v1 - map.extent.v0)) *
               plot.height();
  }
  // Converts grid positions, not metres: column 0 and row 0 are the lower left corner of the plot,
  // and the last ones the upper right.
  QPointF Grid(const GridPoint& p) const {
    return {plot.left() + p.column / (map.columns - 1) * plot.width(),
            plot.bottom() - p.row / (map.rows - 1) * plot.height()};
  }
};

// log10 of the deviation, held a decade beyond either end of the scale: zero takes the bottom
// colour, and an infinite or undefined value on a wire the top, while the interpolation between
// samples stays finite.
std::vector<double> LogDeviation(const DeviationMap& map, const LogColourScale& scale) {
  std::vector<double> values(map.deviation.size());
  const double low = scale.lowDecade - 1.0, high = scale.highDecade + 1.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const long double d = map.deviation[i];
    // NaN has to be caught before the comparison, which it would fail like a zero. A deviation
    // that becomes zero as a double has the logarithm minus infinity, which the clamp lifts to the
    // lower limit.
    values[i] = std::isnan(d) ? high
                : d > 0       ? std::clamp(std::log10(static_cast<double>(d)), low, high)
                              : low;
  }
  return values;
}

// The colours of the plot, one per pixel, from the samples interpolated bilinearly.
QImage ColourField(const DeviationMap& map, const LogColourScale& scale,
                   const std::vector<double>& logs, QSize pixels) {
  QImage image(pixels, QImage::Format_RGB32);
  // Rows follow one another, with columns inside them. The row is widened before the
  // multiplication, so the index is not computed in int.
  const auto at = [&](int c, int r) { return logs[static_cast<std::size_t>(r) * map.columns + c]; };
  for (int j = 0; j < pixels.height(); ++j) {
    // The image's first line is the top of the plot and the grid's first row its bottom, hence the
    // subtraction from 1. The half pixel samples at the centre.
    const double gy = (1 - (j + 0.5) / pixels.height()) * (map.rows - 1);
    const int r = std::min(static_cast<int>(gy), map.rows - 2);
    const double fy = gy - r;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(j));
    for (int i = 0; i < pixels.width(); ++i) {
      const double gx = (i + 0.5) / pixels.width() * (map.columns - 1);
      // Column c + 1 is read below, so c stops one short of the last column.
      const int c = std::min(static_cast<int>(gx), map.columns - 2);
      const double fx = gx - c;
      const double value = (1 - fy) * ((1 - fx) * at(c, r) + fx * at(c + 1, r)) +
                           fy * ((1 - fx) * at(c, r + 1) + fx * at(c + 1, r + 1));
      // On a scale from -4 to -1, the value -2.5 sits at 0.5. Values held in the spare decades
      // fall outside 0 to 1: -5 gives minus one third. The two ends of the scale must differ.
      const double position = (value - scale.lowDecade) / (scale.highDecade - scale.lowDecade);
      line[i] = LogColourScale::ColourAt(position).rgb();
    }
  }
  return image;
}

void DrawContours(QPainter& painter, const PlotMapping& mapping, const std::vector<double>& logs) {
  const DeviationMap& map = mapping.map;
  for (std::size_t i = 0; i < map.tolerances.size(); ++i) {
    // The samples are logarithms, so the level has to be one too: a tolerance of 1E-3 is traced at
    // -3.
    const double level = std::log10(static_cast<double>(map.tolerances[i]));
    QPainterPath path;
    for (const ContourSegment& segment : ContourSegments(logs, map.columns, map.rows, level)) {
      path.moveTo(mapping.Grid(segment.from));
      path.lineTo(mapping.Grid(segment.to));
    }
    if (path.isEmpty())
      continue;
    painter.setPen(
        QPen(ContourColour(static_cast<int>(i)), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The path is a set of open strokes; a brush left from earlier drawing would fill it.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
}

void DrawSections(QPainter& painter, const PlotMapping& mapping) {
  painter.setPen(QPen(kSectionEdge, 1));
  painter.setBrush(kSectionFill);
  for (const analysis::SectionRect& s : mapping.map.sections) {
    // The upper left corner in pixels is the one with the least h and the greatest v.
    QRectF rect(QPointF(mapping.X(s.h0), mapping.Y(s.v1)),
                QPointF(mapping.X(s.h1), mapping.Y(s.v0)));
    // A winding thinner than a few pixels would vanish into its edge: it keeps its centre and
    // grows to the least size that shows its colour.
    const QPointF centre = rect.center();
    rect.setWidth(std::max(rect.width(), kMinSection));
    rect.setHeight(std::max(rect.height(), kMinSection));
    // Growing the rectangle moved its right and bottom edges; this spreads the growth evenly about
    // the old centre.
    rect.moveCenter(centre);
    painter.drawRect(rect);
  }
}

void DrawAxes(QPainter& painter, const PlotMapping& mapping) {
  const DeviationMap& map = mapping.map;
  const QRectF& plot = mapping.plot;
  painter.setPen(QPen(kFrame, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);

  painter.setFont(TickFont());
  const QFontMetricsF ticks(TickFont());
  const auto hTicks = Ticks(static_cast<double>(map.extent.h0), static_cast<double>(map.extent.h1),
                            plot.width(), true);
  for (const Tick& tick : hTicks) {
    const double x = mapping.X(tick.value);
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kTick));
    const double w = ticks.horizontalAdvance(tick.text);
    // Centred under its tick, with the baseline one ascent below the 3 px gap.
    painter.drawText(QPointF(x - w / 2, plot.bottom() + kTick + 3 + ticks.ascent()), tick.text);
  }
  // The height is the one LayoutMapPicture passed, so the same ticks come out and their widest
  // label fits the margin reserved on the left.
  const auto vTicks = Ticks(static_cast<double>(map.extent.v0), static_cast<double>(map.extent.v1),
                            plot.height(), false);
  for (const Tick& tick : vTicks) {
    const double y = mapping.Y(tick.value);
    painter.drawLine(QPointF(plot.left() - kTick, y), QPointF(plot.left(), y));
    const double w = ticks.horizontalAdvance(tick.text);
    // Right-aligned against the tick. Half the capital height below the line centres the digits on
    // it.
    painter.drawText(QPointF(plot.left() - kTick - 4 - w, y + ticks.capHeight() / 2), tick.text);
  }

  painter.setFont(LabelFont());
  const QFontMetricsF labels(LabelFont());
  const QString h = AxisLabel(analysis::HorizontalAxisName(map.plane));
  painter.drawText(QPointF(plot.center().x() - labels.horizontalAdvance(h) / 2,
                           plot.bottom() + kTick + 3 + ticks.height() + 6 + labels.ascent()),
                   h);
  const QString v = AxisLabel(analysis::VerticalAxisName(map.plane));
  // Turned text has its descent on the right of the baseline, so the descent is taken off as well
  // to keep the 10 px gap to the widest tick label.
  const double vx =
      plot.left() - kTick - 4 - WidestText(TickFont(), vTicks) - 10 - labels.descent();
  painter.save();
  // The text runs upwards after the turn, so it starts half its length below the middle of the
  // plot.
  painter.translate(vx, plot.center().y() + labels.horizontalAdvance(v) / 2);
  painter.rotate(-90);
  painter.drawText(QPointF(0, 0), v);
  painter.restore();
}

void DrawColourBar(QPainter& painter, const MapLayout& layout, const DeviationMap& map) {
  const QRectF& bar = layout.colourBar;
  const LogColourScale& scale = layout.scale;
  QImage strip(1, static_cast<int>(bar.height()), QImage::Format_RGB32);
  for (int j = 0; j < strip.height(); ++j)
    strip.setPixel(0, j, LogColourScale::ColourAt(1 - (j + 0.5) / strip.height()).rgb());
  painter.drawImage(bar, strip);

  // Linear in the exponent: on a scale from -4 to -1, decade -2 lies two thirds of the way up.
  // Marks and tick labels go through this one function, so they line up.
  const auto y = [&](double decade) {
    return bar.bottom() -
           (decade - scale.lowDecade) / (scale.highDecade - scale.lowDecade) * bar.height();
  };
  for (std::size_t i = 0; i < map.tolerances.size(); ++i) {
    const double t = y(std::log10(static_cast<double>(map.tolerances[i])));
    painter.setPen(QPen(ContourColour(static_cast<int>(i)), 2.5));
    painter.drawPolyline(QPolygonF({QPointF(bar.left(), t), QPointF(bar.right(), t)}));
  }
  // The frame is drawn after the marks and so covers their ends; its pen then serves the ticks and
  // the caption.
  painter.setPen(QPen(kFrame, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(bar);

  painter.setFont(TickFont());
  const QFontMetricsF ticks(TickFont());
  const auto decades = DecadeTicks(scale);
  for (const Tick& tick : decades) {
    const double ty = y(tick.value);
    painter.drawLine(QPointF(bar.right(), ty), QPointF(bar.right() + kTick, ty));
    painter.drawText(QPointF(bar.right() + kTick + 4, ty + ticks.capHeight() / 2), tick.text);
  }
  painter.setFont(LabelFont());
  const QFontMetricsF labels(LabelFont());
  const QString caption = ScaleCaption();
  painter.save();
  painter.translate(
      bar.right() + kTick + 4 + WidestText(TickFont(), decades) + 12 + labels.ascent(),
      bar.center().y() - labels.horizontalAdvance(caption) / 2);
  // The caption reads downwards, so its origin was set half its length above the bar's middle.
  painter.rotate(90);
  painter.drawText(QPointF(0, 0), caption);
  painter.restore();
}

// The baselines repeat the sums behind the plot's top in LayoutMapPicture, which adds a further 22
// px below the subtitle.
void DrawTitles(QPainter& painter, const MapLayout& layout, const DeviationMap& map) {
  const QFontMetricsF title(TitleFont()), subtitle(SubtitleFont());
  painter.setPen(kFrame);
  painter.setFont(TitleFont());
  const QString t = Title();
  painter.drawText(
      QPointF((layout.size.width() - title.horizontalAdvance(t)) / 2, kPad + title.ascent()), t);
  painter.setFont(SubtitleFont());
  const QString s = Subtitle(map);
  painter.drawText(QPointF((layout.size.width() - subtitle.horizontalAdvance(s)) / 2,
                           kPad + title.height() + 4 + subtitle.ascent()),
                   s);
}

void DrawLegend(QPainter& painter, const MapLayout& layout, const DeviationMap& map) {
  const auto entries = LegendEntries(map);
  const QFontMetricsF labels(LabelFont());
  double x = (layout.size.width() - LegendWidth(entries)) / 2;
  // The common centre line of samples and texts, counted up from the picture's bottom edge, where
  // the layout left room for one line and the pad.
  const double mid = layout.size.height() - kPad - labels.height() / 2;
  painter.setFont(LabelFont());
  for (const LegendEntry& entry : entries) {
    if (entry.sample == LegendEntry::kContour) {
      // The sample on a colour of the scale's lower half, so a white line shows.
      painter.setPen(Qt::NoPen);
      painter.setBrush(LogColourScale::ColourAt(0.25));
      painter.drawRect(QRectF(x, mid - 7, kLegendSample, 14));
      painter.setPen(QPen(ContourColour(entry.tolerance), 2.5, Qt::SolidLine, Qt::RoundCap));
      // Drawn 3 px short of either side, so the round caps, 1.25 px beyond the ends, stay on the
      // coloured patch.
      painter.drawPolyline(QPolygonF({QPointF(x + 3, mid), QPointF(x + kLegendSample - 3, mid)}));
    } else if (entry.sample == LegendEntry::kSection) {
      painter.setPen(QPen(kSectionEdge, 1));
      painter.setBrush(kSectionFill);
      painter.drawRect(QRectF(x + 6, mid - 7, kLegendSample - 12, 14));
    }
    // Measured back from the entry's end: the caption starts at x itself, an entry with a sample
    // 36 px further on.
    const double textX = x + LegendEntryWidth(labels, entry) - labels.horizontalAdvance(entry.text);
    painter.setPen(kFrame);
    painter.drawText(QPointF(textX, mid + labels.capHeight() / 2), entry.text);
    // The caption stays close to its first sample; the entries keep apart.
    x += LegendEntryWidth(labels, entry) +
         (entry.sample == LegendEntry::kNoSample ? kLegendGap : kLegendSpacing);
  }
}

}  // namespace

QColor ContourColour(int index) {
  return QColor(kContourColours[static_cast<std::size_t>(index) % kContourColours.size()]);
}

// Works outwards from the plot: its size first, then the margins its labels need, then the colour
// bar and the room below. Positions are first counted from the left edge and shifted together at
// the end. The extent must have a positive size, since the scale divides by its longer side.
MapLayout LayoutMapPicture(const DeviationMap& map) {
  const double width = static_cast<double>(map.extent.h1 - map.extent.h0);
  const double height = static_cast<double>(map.extent.v1 - map.extent.v0);
  const double scale = kPlotLongSide / std::max(width, height);
  const double plotW = std::max(kMinPlotSide, std::round(width * scale));
  // A plane of 0.4 by 0.2 m becomes 560 by 280 px. One of 2 by 0.4 m would be 112 px high and is
  // raised to 160, so its two axes no longer share a scale.
  const double plotH = std::max(kMinPlotSide, std::round(height * scale));

  const QFontMetricsF ticks(TickFont()), labels(LabelFont()), title(TitleFont()),
      subtitle(SubtitleFont());
  const auto vTicks =
      Ticks(static_cast<double>(map.extent.v0), static_cast<double>(map.extent.v1), plotH, false);
  // Rounded up, as the plot's sides are rounded, so the plot starts on a whole pixel and the
  // colour field maps to it pixel for pixel.
  const double left =
      std::ceil(kPad + labels.height() + 10 + WidestText(TickFont(), vTicks) + 4 + kTick);
  const double top = std::ceil(kPad + title.height() + 4 + subtitle.height() + 22);
  const QRectF plot(left, top, plotW, plotH);

  // Found before the right margin, whose width depends on the labels of these decades.
  const LogColourScale colours = ScaleFor(map.deviation, map.tolerances);
  const double barH = std::max(plotH, kMinBarHeight);
  const QRectF bar(plot.right() + 30, top, kBarWidth, barH);
  const double right = bar.right() + kTick + 4 + WidestText(TickFont(), DecadeTicks(colours)) + 12 +
                       labels.height() + kPad;

  const double axisBottom = plot.bottom() + kTick + 3 + ticks.height() + 6 + labels.height();
  const double bottom =
      std::max(axisBottom, bar.bottom() + ticks.height() / 2) + 22 + labels.height() + kPad;
  // The title or the legend may be wider than the rest: centre the rest under them.
  const double needed = std::max({right, LegendWidth(LegendEntries(map)) + 2 * kPad,
                                  title.horizontalAdvance(Title()) + 2 * kPad,
                                  subtitle.horizontalAdvance(Subtitle(map)) + 2 * kPad});
  // Half the spare width; not negative, because right is itself among the values compared. With
  // 800 px needed and 740 used, the plot and the bar move by 30. Rounding keeps them on whole
  // pixels.
  const double shift = std::round((needed - right) / 2);
  return {QSize(static_cast<int>(std::ceil(needed)), static_cast<int>(std::ceil(bottom))),
          plot.translated(shift, 0), bar.translated(shift, 0), colours};
}

// The layout has to be made from the same map: ticks, texts and legend are worked out again here
// and must fit the room it reserved.
void PaintMapPicture(QPainter& painter, const DeviationMap& map, const MapLayout& layout) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(QRect(QPoint(0, 0), layout.size), Qt::white);

  const PlotMapping mapping{map, layout.plot};
  // Used for the colours and the contours alike, so a line follows the colours it bounds.
  const std::vector<double> logs = LogDeviation(map, layout.scale);
  painter.drawImage(layout.plot, ColourField(map, layout.scale, logs, layout.plot.size().toSize()));
  painter.save();
  // Keeps sections that reach past the extent, and line widths at its edge, inside the plot. The
  // restore comes before the axes, since their ticks and labels lie outside it.
  painter.setClipRect(layout.plot);
  DrawContours(painter, mapping, logs);
  DrawSections(painter, mapping);
  painter.restore();
  DrawAxes(painter, mapping);
  DrawColourBar(painter, layout, map);
  DrawTitles(painter, layout, map);
  DrawLegend(painter, layout, map);
}

}  // namespace tessavar::cli
