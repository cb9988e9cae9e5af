// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map/map_layout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "cli/map/map_ticks.h"

namespace tessavar::cli {
namespace {

using analysis::DeviationMap;

// The longer side of the plot, and the shortest the colour bar may be, px.
constexpr double kPlotLongSide = 560;
// The floor applies to the bar alone, so a plot 160 px high gets a bar that hangs 60 px below it;
// the picture's bottom edge allows for that.
constexpr double kMinBarHeight = 220;
// The shorter side of the plot at least, px: a plane far longer than wide is stretched across.
constexpr double kMinPlotSide = 160;
// The margin at the picture's edges, also kept at least on both sides of the titles and the
// legend.
constexpr double kPad = 18;
constexpr double kTick = 5;
constexpr double kBarWidth = 20;
// The gap between the plot and the colour bar at least, and between a label and what follows.
constexpr double kBarGap = 30, kLabelGap = 12;
constexpr double kLegendSample = 30;
// The first separates a sample from its text and the caption from the first sample; the second
// separates whole entries.
constexpr double kLegendGap = 6, kLegendSpacing = 20;

QString Title() {
  return QStringLiteral("Отклонение индукции от центра");
}
QString Subtitle(const DeviationMap& map) {
  // This form of arg() fills all five markers in one pass, so a percent sign in the model's name
  // is never taken for a marker.
  const QString subtitle = QStringLiteral("Плоскость %1%2 при %3 = %4 м · модель: %5")
                               .arg(QString::fromLatin1(analysis::HorizontalAxisName(map.plane)),
                                    QString::fromLatin1(analysis::VerticalAxisName(map.plane)),
                                    QString::fromLatin1(analysis::NormalAxisName(map.plane)),
                                    Readable(QString::number(static_cast<double>(map.at), 'g', 6)),
                                    QString::fromStdString(map.model));
  // A system's figures depend on its magnetic constant; a design's are the window's.
  if (map.constant.empty())
    return subtitle;
  return subtitle + QStringLiteral(" · μ₀: ") + QString::fromStdString(map.constant);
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

// The width the pen moves in the role's font. Placing and measuring must use the same role, or
// centred and right-aligned texts drift.
double Advance(TextRole role, const QString& text) {
  return QFontMetricsF(FontOf(role)).horizontalAdvance(text);
}

// Gives 0 without ticks. The margins and the axis captions both build on this width, so both must
// get the same ticks.
double WidestLabel(const std::vector<AxisTick>& ticks) {
  double width = 0;
  for (const AxisTick& tick : ticks)
    width = std::max(width, Advance(TextRole::kTick, tick.text));
  return width;
}

// Along the axis, a label needs its width (horizontal axis) or its height (vertical).
std::vector<AxisTick> HorizontalTicks(const DeviationMap& map, double pixels) {
  // The 12 px on top of the text's width are the room between neighbouring labels.
  return AxisTicks(static_cast<double>(map.extent.h0), static_cast<double>(map.extent.h1), pixels,
                   [](const QString& text) { return Advance(TextRole::kTick, text) + 12; });
}
std::vector<AxisTick> VerticalTicks(const DeviationMap& map, double pixels) {
  // The height is the same for each text, so it is measured once and captured by value.
  const double height = QFontMetricsF(FontOf(TextRole::kTick)).height() + 6;
  return AxisTicks(static_cast<double>(map.extent.v0), static_cast<double>(map.extent.v1), pixels,
                   [height](const QString&) { return height; });
}
std::vector<AxisTick> DecadeTicks(const LogColourScale& scale) {
  std::vector<AxisTick> ticks;
  // Both ends get a tick: a scale from -8 to 0 has nine. The tick's value is the exponent, which
  // is what DecadePosition takes, not the power itself.
  for (int d = scale.lowDecade; d <= scale.highDecade; ++d)
    ticks.push_back({static_cast<double>(d), DecadeText(d)});
  return ticks;
}

// Decides whether the legend needs an entry for the sections. Polygons are tested by their
// bounding boxes, not by their exact outlines.
bool ShowsSections(const DeviationMap& map) {
  const auto& e = map.extent;
  const auto shown = [&](long double h0, long double h1, long double v0, long double v1) {
    // Two ranges meet when each ends no earlier than the other begins. Touching counts: a section
    // from 1 to 1.2 is shown on an extent from 0 to 1. Each pair must come lowest first.
    return h1 >= e.h0 && h0 <= e.h1 && v1 >= e.v0 && v0 <= e.v1;
  };
  return std::any_of(map.sections.begin(), map.sections.end(),
                     [&](const auto& s) { return shown(s.h0, s.h1, s.v0, s.v1); }) ||
         std::any_of(map.cuts.begin(), map.cuts.end(), [&](const analysis::SectionPolygon& cut) {
           // The bounding box of the polygon, index 0 across and index 1 up. A cut needs at least
           // one corner, as the iterators are dereferenced at once.
           const auto [hLow, hHigh] =
               std::minmax_element(cut.corners.begin(), cut.corners.end(),
                                   [](const auto& p, const auto& q) { return p[0] < q[0]; });
           const auto [vLow, vHigh] =
               std::minmax_element(cut.corners.begin(), cut.corners.end(),
                                   [](const auto& p, const auto& q) { return p[1] < q[1]; });
           return shown((*hLow)[0], (*hHigh)[0], (*vLow)[1], (*vHigh)[1]);
         });
}

// The legend in one row from x = 0 with its middle at y = 0: the caption of the tolerances and a
// line sample with each, then a patch for the sections when the plot shows any. The caption
// stays close to its first sample; the entries keep apart.
std::vector<LegendItem> LegendRow(const DeviationMap& map, double* width) {
  // The entries are collected first and placed in a second pass, since each one's x depends on the
  // widths of those before it.
  std::vector<LegendItem> items;
  if (!map.tolerances.empty())
    items.push_back({LegendItem::kNoSample, -1, {}, {ToleranceCaption(), TextRole::kLabel, {}}});
  for (std::size_t i = 0; i < map.tolerances.size(); ++i) {
    // The index ties the sample to its tolerance, so the entries must keep the order of
    // map.tolerances.
    items.push_back({LegendItem::kContour,
                     static_cast<int>(i),
                     {},
                     {PowerOfTenText(map.tolerances[i]), TextRole::kLabel, {}}});
  }
  if (ShowsSections(map))
    items.push_back({LegendItem::kSection, -1, {}, {SectionsText(), TextRole::kLabel, {}}});

  // A baseline half a capital's height below y = 0 centres the capitals on the samples, which
  // reach from -7 to 7.
  const double capHeight = QFontMetricsF(FontOf(TextRole::kLabel)).capHeight();
  double x = 0;
  *width = 0;
  // With a caption 70 px wide, the first sample starts at 76 and its text at 112; if that text is
  // 40 px wide it ends at 152, and the next sample starts at 172.
  for (LegendItem& item : items) {
    if (item.sample == LegendItem::kContour)
      item.sampleRect = QRectF(x, -7, kLegendSample, 14);
    else if (item.sample == LegendItem::kSection)
      item.sampleRect = QRectF(x + 6, -7, kLegendSample - 12, 14);
    const double textX = item.sample == LegendItem::kNoSample ? x : x + kLegendSample + kLegendGap;
    item.label.origin = QPointF(textX, capHeight / 2);
    *width = textX + Advance(TextRole::kLabel, item.label.text);
    // The gap goes into x only, so the width reported ends with the last text and the row can be
    // centred exactly.
    x = *width + (item.sample == LegendItem::kNoSample ? kLegendGap : kLegendSpacing);
  }
  return items;
}

// The pixel of a point of the plane, by the plot and the map's extent.
double PlotX(const DeviationMap& map, const QRectF& plot, double h) {
  // On an extent from -1 to 1, h = 0.5 lies at 0.75 of the width: 420 px from the left edge of a
  // plot 560 px wide. The extent must not be empty.
  return plot.left() +
         static_cast<double>((h - map.extent.h0) / (map.extent.h1 - map.extent.h0)) * plot.width();
}
double PlotY(const DeviationMap& map, const QRectF& plot, double v) {
  // Pixel rows count downwards while v grows upwards, hence the distance is taken off the bottom
  // edge.
  return plot.bottom() -
         static_cast<double>((v - map.extent.v0) / (map.extent.v1 - map.extent.v0)) * plot.height();
}

// How far the horizontal axis's labels reach beyond the plot's right edge, px (0 if they don't).
double HorizontalOverhang(const DeviationMap& map, const std::vector<AxisTick>& ticks,
                          double plotW) {
  // A plot that starts at 0 makes PlotX give the distance from the left edge; its height plays no
  // part here.
  const QRectF plot(0, 0, plotW, 1);
  double overhang = 0;
  for (const AxisTick& tick : ticks) {
    const double x = PlotX(map, plot, tick.value);
    // Half the label lies right of its tick: a label 90 px wide at the end of a plot 160 px wide
    // reaches 45 px beyond it.
    overhang = std::max(overhang, x + Advance(TextRole::kTick, tick.text) / 2 - plotW);
  }
  return overhang;
}

// The ticks and labels of the axes, around the plot.
void PlaceAxes(MapLayout& layout, const DeviationMap& map, const std::vector<AxisTick>& hTicks,
               const std::vector<AxisTick>& vTicks) {
  const QFontMetricsF ticks(FontOf(TextRole::kTick)), labels(FontOf(TextRole::kLabel));
  // The plot's final rectangle must be set before this call, as each position here is derived from
  // it.
  const QRectF& plot = layout.plot;
  for (const AxisTick& tick : hTicks) {
    const double x = PlotX(map, plot, tick.value);
    // The label is centred under its mark; the ascent is added because a text is placed by its
    // baseline, not its top.
    layout.horizontalTicks.push_back({QLineF(x, plot.bottom(), x, plot.bottom() + kTick),
                                      {tick.text, TextRole::kTick,
                                       QPointF(x - ticks.horizontalAdvance(tick.text) / 2,
                                               plot.bottom() + kTick + 3 + ticks.ascent())}});
  }
  for (const AxisTick& tick : vTicks) {
    const double y = PlotY(map, plot, tick.value);
    // The labels are right-aligned, each ending 4 px before its mark, and half a capital's height
    // lowers the baseline to centre them on it.
    layout.verticalTicks.push_back(
        {QLineF(plot.left() - kTick, y, plot.left(), y),
         {tick.text, TextRole::kTick,
          QPointF(plot.left() - kTick - 4 - ticks.horizontalAdvance(tick.text),
                  y + ticks.capHeight() / 2)}});
  }
  const QString h = AxisLabel(analysis::HorizontalAxisName(map.plane));
  // The distances below the plot repeat those summed in axisBottom in LayoutMapPicture; change
  // both together.
  layout.horizontalLabel = {
      h, TextRole::kLabel,
      QPointF(plot.center().x() - labels.horizontalAdvance(h) / 2,
              plot.bottom() + kTick + 3 + ticks.height() + 6 + labels.ascent())};
  const QString v = AxisLabel(analysis::VerticalAxisName(map.plane));
  // Turned by -90 the text runs upwards, so it starts half its length below the plot's middle. Its
  // descent points right, towards the tick labels, and is kept clear of them. The distances repeat
  // those summed in the left margin.
  layout.verticalLabel = {
      v, TextRole::kLabel,
      QPointF(plot.left() - kTick - 4 - WidestLabel(vTicks) - 10 - labels.descent(),
              plot.center().y() + labels.horizontalAdvance(v) / 2),
      -90};
}

// The tolerances across the colour bar, its decades and its caption beside it.
void PlaceColourBar(MapLayout& layout, const DeviationMap& map,
                    const std::vector<AxisTick>& decades) {
  const QFontMetricsF ticks(FontOf(TextRole::kTick)), labels(FontOf(TextRole::kLabel));
  const QRectF& bar = layout.colourBar;
  // Works on exponents: on a scale from -6 to 0, a tolerance of 1E-3 lies halfway up the bar.
  const auto barY = [&](double decade) {
    return bar.bottom() - layout.scale.DecadePosition(decade) * bar.height();
  };
  // One mark for each tolerance in the same order, with no filtering, so the tolerances must be
  // positive for the logarithm.
  for (long double tolerance : map.tolerances)
    layout.toleranceMarks.push_back(barY(static_cast<double>(std::log10(tolerance))));
  for (const AxisTick& tick : decades) {
    const double y = barY(tick.value);
    layout.decadeTicks.push_back({QLineF(bar.right(), y, bar.right() + kTick, y),
                                  {tick.text, TextRole::kTick,
                                   QPointF(bar.right() + kTick + 4, y + ticks.capHeight() / 2)}});
  }
  const QString caption = ScaleCaption();
  // Turned by 90 the text runs downwards, so it starts half its length above the bar's middle.
  layout.scaleCaption = {
      caption, TextRole::kLabel,
      QPointF(bar.right() + kTick + 4 + WidestLabel(decades) + 12 + labels.ascent(),
              bar.center().y() - labels.horizontalAdvance(caption) / 2),
      90};
}

}  // namespace

QFont FontOf(TextRole role) {
  // Sizes are set in pixels, not points, so that the layout does not change with the screen's
  // resolution.
  QFont font(QStringLiteral("DejaVu Sans"));
  switch (role) {
    case TextRole::kTick:
      font.setPixelSize(13);
      break;
    case TextRole::kLabel:
      font.setPixelSize(15);
      break;
    case TextRole::kTitle:
      font.setPixelSize(19);
      font.setBold(true);
      break;
    case TextRole::kSubtitle:
      font.setPixelSize(14);
      break;
  }
  return font;
}

// The order matters: the plot's size decides the ticks, their labels decide the margins, and only
// then are the rectangles known from which the axes and the bar are placed.
MapLayout LayoutMapPicture(const DeviationMap& map) {
  const double width = static_cast<double>(map.extent.h1 - map.extent.h0);
  const double height = static_cast<double>(map.extent.v1 - map.extent.v0);
  // One scale serves both directions: 0.4 m by 0.2 m gives 1400 px per metre and a plot of 560 by
  // 280. At 1 m by 0.1 m the height would be 56 px and is raised to 160.
  const double plotScale = kPlotLongSide / std::max(width, height);
  const double plotW = std::max(kMinPlotSide, std::round(width * plotScale));
  const double plotH = std::max(kMinPlotSide, std::round(height * plotScale));

  const QFontMetricsF ticks(FontOf(TextRole::kTick)), labels(FontOf(TextRole::kLabel)),
      title(FontOf(TextRole::kTitle)), subtitle(FontOf(TextRole::kSubtitle));
  const std::vector<AxisTick> hTicks = HorizontalTicks(map, plotW);
  const std::vector<AxisTick> vTicks = VerticalTicks(map, plotH);
  const double vTickWidth = WidestLabel(vTicks);
  // From the edge inwards: margin, turned axis caption, gap, widest tick label, gap, tick mark.
  // Rounding up starts the plot on a whole pixel.
  const double left = std::ceil(kPad + labels.height() + 10 + vTickWidth + 4 + kTick);
  const double top = std::ceil(kPad + title.height() + 4 + subtitle.height() + 22);

  MapLayout layout;
  // The scale comes before its ticks, whose widest label in turn decides how far the picture
  // reaches to the right.
  layout.scale = ScaleFor(map.deviation, map.tolerances);
  const std::vector<AxisTick> decades = DecadeTicks(layout.scale);
  const double decadeWidth = WidestLabel(decades);
  // The colour bar keeps clear of the horizontal axis's labels, which are centred on their
  // ticks: on a narrow extent of long coordinates the last one reaches well past the plot.
  const double barGap = std::max(kBarGap, HorizontalOverhang(map, hTicks, plotW) + kLabelGap);
  // With an overhang of 45 px the gap grows from 30 to 57 px.
  const double barLeft = left + plotW + barGap, barH = std::max(plotH, kMinBarHeight);
  const double right = barLeft + kBarWidth + kTick + 4 + decadeWidth + 12 + labels.height() + kPad;
  const double axisBottom = top + plotH + kTick + 3 + ticks.height() + 6 + labels.height();
  // Whichever hangs lower counts, the axis caption or the bar; half a tick label is added to the
  // bar because its lowest label is centred on its end.
  const double bottom =
      std::max(axisBottom, top + barH + ticks.height() / 2) + 22 + labels.height() + kPad;

  double legendWidth = 0;
  layout.legend = LegendRow(map, &legendWidth);
  // The origins stay empty until the picture's width is known.
  layout.title = {Title(), TextRole::kTitle, {}};
  layout.subtitle = {Subtitle(map), TextRole::kSubtitle, {}};
  // The title or the legend may be wider than the rest: centre the rest under them.
  const double needed = std::max({right, legendWidth + 2 * kPad,
                                  title.horizontalAdvance(layout.title.text) + 2 * kPad,
                                  subtitle.horizontalAdvance(layout.subtitle.text) + 2 * kPad});
  // Never negative, since the needed width includes the right edge. The whole-pixel shift keeps
  // the plot's edges on whole pixels.
  const double shift = std::round((needed - right) / 2);
  layout.size = QSize(static_cast<int>(std::ceil(needed)), static_cast<int>(std::ceil(bottom)));
  layout.plot = QRectF(left + shift, top, plotW, plotH);
  layout.colourBar = QRectF(barLeft + shift, top, kBarWidth, barH);
  const double pictureWidth = layout.size.width();

  layout.title.origin = QPointF((pictureWidth - title.horizontalAdvance(layout.title.text)) / 2,
                                kPad + title.ascent());
  layout.subtitle.origin =
      QPointF((pictureWidth - subtitle.horizontalAdvance(layout.subtitle.text)) / 2,
              kPad + title.height() + 4 + subtitle.ascent());

  // Both read the rectangles and the scale from the layout, so they must follow those assignments.
  PlaceAxes(layout, map, hTicks, vTicks);
  PlaceColourBar(layout, map, decades);

  const QPointF legendOrigin((pictureWidth - legendWidth) / 2,
                             layout.size.height() - kPad - labels.height() / 2);
  // The row was laid out around its own origin; samples and texts move by the same offset to stay
  // aligned.
  for (LegendItem& item : layout.legend) {
    item.sampleRect.translate(legendOrigin);
    item.label.origin += legendOrigin;
  }
  return layout;
}

}  // namespace tessavar::cli
