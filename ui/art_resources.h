// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QPixmap>

namespace tessavar {

// The drawings of ui/art, rendered from their SVG sources so they stay sharp at any device
// pixel ratio.
QIcon ApplicationIcon();
QIcon ExitGlyph();

// The explanatory picture at its natural size of 356 x 180 device-independent pixels, rendered
// for a screen of the given device pixel ratio.
QPixmap ExplanatoryPicture(qreal devicePixelRatio);

}  // namespace tessavar
