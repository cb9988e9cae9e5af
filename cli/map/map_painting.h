// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPainter>

#include "analysis/region/plane_map.h"
#include "cli/map/map_bounds.h"
#include "cli/map/map_layout.h"

namespace tessavar::cli {

// The fill of the coils' cross-sections, and the colour of the contour line of the i-th
// tolerance (distinct for i below kMaxContours).
inline const QColor kSectionFill{0xc8, 0xc8, 0xc8};
QColor ContourColour(int index);

// Paints the whole picture where `layout` places its parts: the deviation in colour, the contour
// lines at the tolerances, the coils' sections, the axes in metres, the colour scale and the
// legend. The one painting of a map, for the raster and the vector picture alike.
void PaintMapPicture(QPainter& painter, const analysis::DeviationMap& map, const MapLayout& layout);

}  // namespace tessavar::cli
