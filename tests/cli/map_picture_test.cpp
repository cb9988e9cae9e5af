// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "cli/map/map_picture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/region/plane_map.h"
#include "cli/map/map_painting.h"
#include "cli/map/map_ticks.h"
#include "commands/calculate_command.h"
#include "commands/input_fields.h"

namespace tessavar::cli {
namespace {

using analysis::DeviationMap;
using analysis::Plane;

// The window's defaults with coils of unequal widths (b2 != a2) at unequal distances from the
// centre, so that no picture is a mirror image along z, and an extent that reaches further to
// the right and to the top than to the left and the bottom: a mirrored axis misplaces things.
CoilSystem UnevenDesign() {
  std::array<std::string_view, kInputCount> texts = kDefaultInputTexts;
  const auto set = [&](std::string_view field, CoilIndex coil, std::string_view text) {
    for (int i = 0; i < kInputCount; ++i) {
      if (kReadingOrder[i].field->name == field && kReadingOrder[i].coil == coil)
        texts[i] = text;
    }
  };
  set("eb2", LOW, "1.21");
  set("eb2", CENTER, "1.11");
  set("eb2", HIGH, "1.31");
  set("ez", LOW, "-0.9");
  set("ez", HIGH, "1.2");
  CoilSystem s;
  const CalculateTextsResult result = CalculateFromTexts(s, texts, skVoltage, U'.');
  if (result.outcome != CommandOutcome::kComputed)
    throw std::logic_error("the test design was refused: " + result.message);
  return s;
}

DeviationMap TestMap(Plane plane, std::vector<long double> tolerances, int resolution = 201) {
  const CoilSystem s = UnevenDesign();
  analysis::PlaneExtent extent = analysis::DefaultExtent(s, plane);
  extent.h0 *= 0.6L;
  if (plane == Plane::kXY)
    extent.v0 *= 0.7L;
  return analysis::SampleDeviationMap(analysis::ThinTurnSource(s), s, plane, 0, extent, resolution,
                                      std::move(tolerances));
}

QImage Png(const DeviationMap& map) {
  const std::string bytes = MapPictureBytes(map, PictureFormat::kPng);
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(bytes.size()), "PNG");
}
QByteArray Svg(const DeviationMap& map) {
  return QByteArray::fromStdString(MapPictureBytes(map, PictureFormat::kSvg));
}

// The pixel of a point of the plane, by the layout's plot rectangle and the map's extent.
QPoint PixelOf(const MapLayout& layout, const DeviationMap& map, long double h, long double v) {
  const double x = layout.plot.left() +
                   static_cast<double>((h - map.extent.h0) / (map.extent.h1 - map.extent.h0)) *
                       layout.plot.width();
  const double y = layout.plot.bottom() -
                   static_cast<double>((v - map.extent.v0) / (map.extent.v1 - map.extent.v0)) *
                       layout.plot.height();
  return QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

int ColourDistance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

struct PlaneRow {
  const char* name;
  Plane plane;
};
void PrintTo(const PlaneRow& row, std::ostream* os) {
  *os << row.name;
}

class MapPictureTest : public ::testing::TestWithParam<PlaneRow> {};

// The windings are 1 to 3 cm thick, a few pixels: the middle of each is painted
// in the sections' colour, in the PNG and in the SVG drawn back, and a point in the middle of the
// hole beside it is not.
TEST_P(MapPictureTest, PaintsTheSectionsWhereTheWindingsAre) {
  const DeviationMap map = TestMap(GetParam().plane, {1E-3L, 1E-2L});
  ASSERT_FALSE(map.sections.empty());
  const QImage png = Png(map);  // first: it makes the QGuiApplication that the layout needs
  const MapLayout layout = LayoutMapPicture(map);
  ASSERT_EQ(png.size(), layout.size);
  QSvgRenderer renderer(Svg(map));
  ASSERT_TRUE(renderer.isValid());
  QImage svg(layout.size, QImage::Format_RGB32);
  svg.fill(Qt::white);
  QPainter painter(&svg);
  renderer.render(&painter, QRectF(QPointF(0, 0), layout.size));
  painter.end();

  int shown = 0;
  for (const analysis::SectionRect& s : map.sections) {
    const long double h = (s.h0 + s.h1) / 2, v = (s.v0 + s.v1) / 2;
    if (h < map.extent.h0 || h > map.extent.h1 || v < map.extent.v0 || v > map.extent.v1)
      continue;  // cut off by the extent
    ++shown;
    const QPoint middle = PixelOf(layout, map, h, v);
    EXPECT_EQ(png.pixelColor(middle), kSectionFill) << middle.x() << ", " << middle.y();
    EXPECT_LT(ColourDistance(svg.pixelColor(middle), kSectionFill), 12)
        << middle.x() << ", " << middle.y();
    // 10 cm towards the axis from a winding right of it: inside the hole, the field.
    if (s.h0 > 0) {
      const QPoint hole = PixelOf(layout, map, s.h0 - 0.1L, v);
      EXPECT_GT(ColourDistance(png.pixelColor(hole), kSectionFill), 60)
          << hole.x() << ", " << hole.y();
    }
  }
  EXPECT_GE(shown, 3);
}

// Along the horizontal axis from the centre, the deviation reaches 1E-2 at a distance found here
// by bisection on the field itself; the 1E-2 contour is painted there, and not halfway to it.
TEST_P(MapPictureTest, DrawsTheContourWhereTheDeviationReachesTheTolerance) {
  const Plane plane = GetParam().plane;
  const DeviationMap map = TestMap(plane, {1E-3L, 1E-2L});
  const QImage png = Png(map);  // first: it makes the QGuiApplication that the layout needs
  const MapLayout layout = LayoutMapPicture(map);

  const CoilSystem s = UnevenDesign();
  const auto deviation = [&](long double h) {
    const Vector3 b0 = SystemInduction(s, 0, 0, 0, s.I);
    const Vector3 b =
        plane == Plane::kYZ ? SystemInduction(s, 0, h, 0, s.I) : SystemInduction(s, h, 0, 0, s.I);
    return std::hypot(b.x - b0.x, b.y - b0.y, b.z - b0.z) / std::hypot(b0.x, b0.y, b0.z);
  };
  long double lo = 0, hi = 0.3L;
  ASSERT_GT(deviation(hi), 1E-2L);
  while (hi - lo > 1E-6L)
    (deviation((lo + hi) / 2) > 1E-2L ? hi : lo) = (lo + hi) / 2;

  const QColor contour = ContourColour(1);
  const QPoint crossing = PixelOf(layout, map, lo, 0);
  int best = 1000;
  for (int dx = -2; dx <= 2; ++dx) {
    for (int dy = -1; dy <= 1; ++dy)
      best = std::min(best, ColourDistance(png.pixelColor(crossing + QPoint(dx, dy)), contour));
  }
  EXPECT_LT(best, 90) << "no contour near " << crossing.x() << ", " << crossing.y();
  const QPoint halfway = PixelOf(layout, map, lo / 2, 0);
  EXPECT_GT(ColourDistance(png.pixelColor(halfway), contour), 200);
}

// The colour of a point is the scale's colour of the deviation there, computed here from the
// field itself, at points away from the contours and the windings on every side of the centre.
TEST_P(MapPictureTest, ColoursEachPointByItsDeviation) {
  const Plane plane = GetParam().plane;
  const DeviationMap map = TestMap(plane, {});
  const QImage png = Png(map);  // first: it makes the QGuiApplication that the layout needs
  const MapLayout layout = LayoutMapPicture(map);
  const CoilSystem s = UnevenDesign();
  const Vector3 b0 = SystemInduction(s, 0, 0, 0, s.I);
  for (const auto& [fh, fv] : {std::pair{0.3L, 0.7L}, std::pair{0.7L, -0.4L},
                               std::pair{-0.5L, 0.2L}, std::pair{-0.2L, -0.8L}}) {
    const long double h = fh * (fh > 0 ? map.extent.h1 : -map.extent.h0);
    const long double v = fv * (fv > 0 ? map.extent.v1 : -map.extent.v0);
    const Vector3 b = plane == Plane::kXZ   ? SystemInduction(s, h, 0, v, s.I)
                      : plane == Plane::kYZ ? SystemInduction(s, 0, h, v, s.I)
                                            : SystemInduction(s, h, v, 0, s.I);
    const long double deviation =
        std::hypot(b.x - b0.x, b.y - b0.y, b.z - b0.z) / std::hypot(b0.x, b0.y, b0.z);
    const QColor expected =
        LogColourScale::ColourAt(layout.scale.Position(static_cast<double>(deviation)));
    const QPoint pixel = PixelOf(layout, map, h, v);
    EXPECT_LT(ColourDistance(png.pixelColor(pixel), expected), 24)
        << "at " << static_cast<double>(h) << ", " << static_cast<double>(v);
  }
}

INSTANTIATE_TEST_SUITE_P(Planes, MapPictureTest,
                         ::testing::Values(PlaneRow{"Xz", Plane::kXZ}, PlaneRow{"Yz", Plane::kYZ},
                                           PlaneRow{"Xy", Plane::kXY}),
                         [](const auto& info) { return info.param.name; });

struct LayoutRow {
  const char* name;
  analysis::PlaneExtent extent;
  std::vector<long double> tolerances;
};
void PrintTo(const LayoutRow& row, std::ostream* os) {
  *os << row.name;
}

class MapLayoutTest : public ::testing::TestWithParam<LayoutRow> {};

// The box a placed text covers, turned as it is drawn.
QRectF TextBox(const PlacedText& text) {
  const QFontMetricsF metrics(FontOf(text.role));
  const QRectF box(0, -metrics.ascent(), metrics.horizontalAdvance(text.text), metrics.height());
  QTransform turn;
  turn.translate(text.origin.x(), text.origin.y());
  turn.rotate(text.degrees);
  return turn.mapRect(box);
}

// At the bounds of what a map shows (the narrowest and the farthest extent, the most contours),
// every text lies inside the picture, each axis has a few ticks, and the legend is centred.
TEST_P(MapLayoutTest, PlacesEveryPartInsideThePicture) {
  const CoilSystem s = UnevenDesign();
  const DeviationMap map = analysis::SampleDeviationMap(
      analysis::ThinTurnSource(s), s, Plane::kXZ, 0, GetParam().extent, 16, GetParam().tolerances);
  Png(map);  // makes the QGuiApplication that the layout needs
  const MapLayout layout = LayoutMapPicture(map);
  const QRectF picture(QPointF(0, 0), QSizeF(layout.size));
  std::vector<PlacedText> texts = {layout.title, layout.subtitle, layout.horizontalLabel,
                                   layout.verticalLabel, layout.scaleCaption};
  for (const auto* ticks : {&layout.horizontalTicks, &layout.verticalTicks, &layout.decadeTicks}) {
    EXPECT_GE(ticks->size(), 2u);
    EXPECT_LE(ticks->size(), static_cast<std::size_t>(kMaxAxisTicks));
    for (const PlacedTick& tick : *ticks)
      texts.push_back(tick.label);
  }
  for (const LegendItem& item : layout.legend)
    texts.push_back(item.label);
  for (const PlacedText& text : texts) {
    const QRectF box = TextBox(text);
    EXPECT_TRUE(picture.contains(box)) << text.text.toStdString() << " at " << box.left() << ", "
                                       << box.top() << " " << box.width() << " x " << box.height();
  }
  // The axes' labels end left of the colour bar's column, so none runs into the bar or under it.
  for (const auto* ticks : {&layout.horizontalTicks, &layout.verticalTicks}) {
    for (const PlacedTick& tick : *ticks)
      EXPECT_LT(TextBox(tick.label).right(), layout.colourBar.left())
          << tick.label.text.toStdString();
  }
  ASSERT_FALSE(layout.legend.empty());
  const double left = layout.legend.front().label.origin.x();
  const double right = TextBox(layout.legend.back().label).right();
  EXPECT_NEAR(left, picture.width() - right, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, MapLayoutTest,
    ::testing::Values(LayoutRow{"Default", {-0.7L, 0.9L, -0.6L, 0.8L}, {1E-3L, 1E-2L}},
                      LayoutRow{"Narrowest", {0, kMinMapSpan, -kMinMapSpan, 0}, {1E-3L}},
                      // Long coordinates over a narrow extent: wide labels at the plot's edge,
                      // and flat, so that the colour bar reaches below the plot.
                      LayoutRow{"NarrowFarOff", {-1000.5L, -1000.49L, 0, 0.01L}, {1E-3L}},
                      LayoutRow{"NarrowFarOffFlat", {-1000.5L, -1000.49L, 0, 0.002L}, {1E-3L}},
                      LayoutRow{"Farthest",
                                {-kMaxMapCoordinate, kMaxMapCoordinate, kMaxMapCoordinate - 1,
                                 kMaxMapCoordinate},
                                {1E-3L}},
                      // A tolerance no double holds, as a map put together by hand may carry.
                      LayoutRow{"ToleranceBeyondDouble", {-0.7L, 0.9L, -0.6L, 0.8L}, {1E-4000L}},
                      LayoutRow{"MostContours",
                                {-0.7L, 0.9L, -0.6L, 0.8L},
                                {1E-3L, 2E-3L, 3E-3L, 4E-3L, 5E-3L, 6E-3L, 7E-3L, 8E-3L}}),
    [](const auto& info) { return info.param.name; });

// The <path> elements stroked in a contour colour: the SVG generator writes each drawn path in a
// group that carries its pen.
int ContourPaths(const QByteArray& svg, int tolerances, bool* wellFormed) {
  QStringList colours;
  for (int i = 0; i < tolerances; ++i)
    colours << ContourColour(i).name();
  QXmlStreamReader xml(svg);
  std::vector<QString> strokes;  // the stroke of every open element, inherited
  int paths = 0;
  bool root = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (strokes.empty())
        root = xml.name() == QLatin1String("svg");
      const auto stroke = xml.attributes().value(QLatin1String("stroke"));
      strokes.push_back(stroke.isEmpty() ? (strokes.empty() ? QString() : strokes.back())
                                         : stroke.toString());
      if (xml.name() == QLatin1String("path") && colours.contains(strokes.back()))
        ++paths;
    } else if (xml.isEndElement()) {
      strokes.pop_back();
    }
  }
  *wellFormed = root && !xml.hasError();
  return paths;
}

struct ToleranceRow {
  const char* name;
  std::vector<long double> tolerances;
};
void PrintTo(const ToleranceRow& row, std::ostream* os) {
  *os << row.name;
}

class SvgContoursTest : public ::testing::TestWithParam<ToleranceRow> {};

TEST_P(SvgContoursTest, HoldOnePathPerTolerance) {
  const auto& tolerances = GetParam().tolerances;
  bool wellFormed = false;
  const int n = static_cast<int>(tolerances.size());
  EXPECT_EQ(ContourPaths(Svg(TestMap(Plane::kXY, tolerances, 61)), n, &wellFormed), n);
  EXPECT_TRUE(wellFormed);
}

INSTANTIATE_TEST_SUITE_P(
    Tolerances, SvgContoursTest,
    ::testing::Values(ToleranceRow{"None", {}}, ToleranceRow{"Two", {1E-3L, 1E-2L}},
                      ToleranceRow{"Three", {1E-3L, 5E-3L, 3E-2L}},
                      ToleranceRow{"Eight",
                                   {5E-3L, 1E-2L, 2E-2L, 3E-2L, 5E-2L, 7E-2L, 1E-1L, 2E-1L}}),
    [](const auto& info) { return info.param.name; });

struct FormatRow {
  const char* name;
  std::string path;
  std::optional<PictureFormat> format;
};
void PrintTo(const FormatRow& row, std::ostream* os) {
  *os << row.name;
}

class PictureFormatTest : public ::testing::TestWithParam<FormatRow> {};

// The extension chooses the format in any case; anything else names no picture.
TEST_P(PictureFormatTest, FollowsTheExtensionInAnyCase) {
  EXPECT_EQ(PictureFormatOf(GetParam().path), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Names, PictureFormatTest,
                         ::testing::Values(FormatRow{"Png", "m.png", PictureFormat::kPng},
                                           FormatRow{"PngUpper", "dir/m.PNG", PictureFormat::kPng},
                                           FormatRow{"PngMixed", "m.pNg", PictureFormat::kPng},
                                           FormatRow{"SvgUpper", "m.SVG", PictureFormat::kSvg},
                                           FormatRow{"Jpeg", "m.jpg", std::nullopt},
                                           FormatRow{"PngInside", "m.png.txt", std::nullopt},
                                           FormatRow{"NoDot", "mpng", std::nullopt},
                                           FormatRow{"Empty", "", std::nullopt}),
                         [](const auto& info) { return info.param.name; });

struct RangeRow {
  const char* name;
  long double from, to;
  bool drawable;
};
void PrintTo(const RangeRow& row, std::ostream* os) {
  *os << row.name;
}

class RangeProblemTest : public ::testing::TestWithParam<RangeRow> {};

// Near zero a range needs 1E-9 m; far out, 1E-12 of its ends' magnitude; nothing lies beyond
// 1E6 m. Values on both sides of each limit, and of zero.
TEST_P(RangeProblemTest, DrawsWhatThePixelsAndLabelsTellApart) {
  const RangeRow& row = GetParam();
  EXPECT_EQ(!RangeProblem(row.from, row.to).has_value(), row.drawable);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeProblemTest,
    ::testing::Values(RangeRow{"Metre", -0.5L, 0.5L, true}, RangeRow{"Nanometre", -1E-9L, 0, true},
                      RangeRow{"BelowANanometre", 0, 0.9E-9L, false},
                      RangeRow{"NanometreAtOne", 1, 1 + 1E-9L, true},
                      RangeRow{"UlpsAtOne", 1, 1.0000000000000003L, false},
                      RangeRow{"RelativeEnough", 1E5L, 1E5L + 2E-7L, true},
                      RangeRow{"RelativeTooLittle", -1E5L - 5E-8L, -1E5L, false},
                      RangeRow{"Widest", -1E6L, 1E6L, true},
                      RangeRow{"BeyondTheBound", 0, 1.000001E6L, false},
                      RangeRow{"BeyondDouble", -1E4000L, 1E4000L, false},
                      RangeRow{"Falling", 1, 0, false}, RangeRow{"NaN", std::nanl(""), 1, false}),
    [](const auto& info) { return info.param.name; });

TEST(CoordinateProblem, BoundsThePlanesOffset) {
  EXPECT_FALSE(CoordinateProblem(-1E6L).has_value());
  EXPECT_FALSE(CoordinateProblem(0).has_value());
  EXPECT_TRUE(CoordinateProblem(1.000001E6L).has_value());
  EXPECT_TRUE(CoordinateProblem(1E4932L).has_value());
  EXPECT_TRUE(CoordinateProblem(std::numeric_limits<long double>::infinity()).has_value());
  EXPECT_TRUE(CoordinateProblem(std::nanl("")).has_value());
}

// On a wire the field may be infinite or undefined: such samples take the top colour, and the
// rest of the picture is drawn as usual.
TEST(MapPicture, DrawsInfiniteAndUndefinedSamplesInTheTopColour) {
  DeviationMap map = TestMap(Plane::kXY, {1E-3L, 1E-2L}, 61);
  const long double inf = std::numeric_limits<long double>::infinity();
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c)
      map.deviation[r * map.columns + c] = (r + c) % 2 ? inf : std::nanl("");
  }
  const QImage png = Png(map);  // first: it makes the QGuiApplication that the layout needs
  const MapLayout layout = LayoutMapPicture(map);
  const QPoint corner = layout.plot.bottomLeft().toPoint() + QPoint(3, -4);
  EXPECT_LT(ColourDistance(png.pixelColor(corner), LogColourScale::ColourAt(1)), 12);
  bool wellFormed = false;
  EXPECT_EQ(ContourPaths(Svg(map), 2, &wellFormed), 2);
}

struct MalformedRow {
  const char* name;
  void (*spoil)(DeviationMap& map);
};
void PrintTo(const MalformedRow& row, std::ostream* os) {
  *os << row.name;
}

class MalformedMapTest : public ::testing::TestWithParam<MalformedRow> {};

// A map put together by hand rather than sampled is checked before anything is read or drawn.
TEST_P(MalformedMapTest, IsRefused) {
  DeviationMap map = TestMap(Plane::kXY, {1E-3L}, 21);
  GetParam().spoil(map);
  EXPECT_THROW(MapPictureBytes(map, PictureFormat::kPng), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MalformedMapTest,
    ::testing::Values(
        MalformedRow{"SamplesMissing", [](DeviationMap& m) { m.deviation.pop_back(); }},
        MalformedRow{"OneColumn",
                     [](DeviationMap& m) {
                       m.columns = 1;
                       m.deviation.resize(m.rows);
                     }},
        MalformedRow{"ReversedExtent",
                     [](DeviationMap& m) { std::swap(m.extent.v0, m.extent.v1); }},
        MalformedRow{"NegativeTolerance", [](DeviationMap& m) { m.tolerances = {-1E-3L}; }},
        MalformedRow{"ExtentTooNarrow",
                     [](DeviationMap& m) { m.extent.v1 = m.extent.v0 + 1E-10L; }},
        MalformedRow{"ExtentTooFar", [](DeviationMap& m) { m.extent.h1 = 1E4000L; }},
        MalformedRow{"OffsetTooFar", [](DeviationMap& m) { m.at = -1E4932L; }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tessavar::cli
