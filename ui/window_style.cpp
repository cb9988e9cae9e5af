// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#include "ui/window_style.h"

#include <QCommonStyle>
#include <QStyleFactory>

namespace tessavar {

// Draws group boxes with a plain QCommonStyle and passes everything else to Fusion through
// QProxyStyle. The three overrides must pick out the same control, so that the painted caption and
// frame agree with the rectangles reported for them. QProxyStyle takes ownership of the Fusion
// style, while classic_ belongs to this object.
WindowStyle::WindowStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      classic_(std::make_unique<QCommonStyle>()) {}

// Defined here because the header only forward-declares QCommonStyle, and unique_ptr needs the
// complete type to delete it.
WindowStyle::~WindowStyle() = default;

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
  if (control == CC_GroupBox) {
    classic_->drawComplexControl(control, option, painter, widget);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
  // Widgets also use these rectangles for layout and hit testing, so Fusion's would not match the
  // classic drawing.
  if (control == CC_GroupBox) {
    return classic_->subControlRect(control, option, subControl, widget);
  }
  return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  if (element == PE_FrameGroupBox) {
    classic_->drawPrimitive(element, option, painter, widget);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace tessavar
