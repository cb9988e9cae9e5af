// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QProxyStyle>
#include <memory>

class QCommonStyle;

namespace tessavar {

// The window's style: Fusion, except that a group box is drawn the classic way, with its caption
// set into the top line of its frame. Fusion puts the caption above the frame and the frame a
// whole line lower, where the first row of each box's controls (Top 16) already sits.
class WindowStyle : public QProxyStyle {
 public:
  WindowStyle();
  ~WindowStyle() override;

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

 private:
  std::unique_ptr<QCommonStyle> classic_;
};

}  // namespace tessavar
