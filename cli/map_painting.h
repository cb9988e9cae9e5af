// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "analysis/plane_map.h"
#include "cli/colour_scale.h"

namespace tessavar::cli {

// Where the parts of a map picture go, in pixels. The plot keeps the plane's proportions: one
// metre is as long across as up.
struct MapLayout {
  QSize size;
  QRectF plot;
  QRectF colourBar;
  LogColourScale scale;
};

// The fill of the coils' cross-sections, and the colour of the contour line of the i-th
// tolerance.
inline const QColor kSectionFill{0xc8, 0xc8, 0xc8};
QColor ContourColour(int index);

// Needs a QGuiApplication, for the fonts.
MapLayout LayoutMapPicture(const analysis::DeviationMap& map);

// Paints the whole picture: the deviation in colour, the contour lines at the tolerances, the
// coils' sections, the axes in metres, the colour scale and the legend. The one painting of a
// map, for the raster and the vector picture alike.
void PaintMapPicture(QPainter& painter, const analysis::DeviationMap& map, const MapLayout& layout);

}  // namespace tessavar::cli
