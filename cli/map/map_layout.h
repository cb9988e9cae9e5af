// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

#include "analysis/region/plane_map.h"
#include "cli/map/colour_scale.h"

namespace tessavar::cli {

// The fonts of a map picture's texts.
enum class TextRole { kTick, kLabel, kTitle, kSubtitle };
QFont FontOf(TextRole role);

// A text placed in the picture: drawn from `origin` on its baseline, turned by `degrees`
// clockwise about it (-90 reads upwards).
struct PlacedText {
  QString text;
  TextRole role;
  QPointF origin;
  double degrees = 0;
};

// A tick mark and its label.
struct PlacedTick {
  QLineF mark;
  PlacedText label;
};

// An entry of the legend: a caption alone, a contour line sample of the tolerance with the
// given index, or a patch of the sections' fill; the sample's rectangle, then the text.
struct LegendItem {
  enum Sample { kNoSample, kContour, kSection };
  Sample sample;
  int tolerance;  // the tolerance's index for a contour sample
  QRectF sampleRect;
  PlacedText label;
};

// Where every part of a map picture goes, in pixels, so that painting only draws. The plot keeps
// the plane's proportions: one metre is as long across as up.
struct MapLayout {
  QSize size;
  QRectF plot;
  QRectF colourBar;
  LogColourScale scale;
  PlacedText title, subtitle;
  std::vector<PlacedTick> horizontalTicks, verticalTicks;
  PlacedText horizontalLabel, verticalLabel;
  std::vector<PlacedTick> decadeTicks;  // beside the colour bar
  std::vector<double> toleranceMarks;   // across the colour bar, a height per tolerance
  PlacedText scaleCaption;
  std::vector<LegendItem> legend;
};

// The layout of a map's picture, sized to its extent, ticks, tolerances and titles; needs a
// QGuiApplication, for the fonts.
MapLayout LayoutMapPicture(const analysis::DeviationMap& map);

}  // namespace tessavar::cli
