// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The window on a screen of twice the usual density (run with QT_SCALE_FACTOR=2): it is drawn
// with twice as many pixels in each direction, the picture and the icon are rendered at that
// density rather than enlarged, and every caption still fits the control that shows it.
#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "window_test_support.h"

using tessavar::testing::ObservedWindow;

namespace {

constexpr qreal kDensity = 2.0;

// The bounding box of the pixels of `image` that differ from its bottom-right corner, which is
// left empty by the caller.
QRect InkBounds(const QImage& image) {
  const QRgb ground = image.pixel(image.width() - 1, image.height() - 1);
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != ground) {
        ink |= QRect(x, y, 1, 1);
      }
    }
  }
  return ink;
}

QString Where(const QWidget* widget, const QRect& ink, const QSize& room) {
  return QStringLiteral("%1: ink %2,%3 to %4,%5 in %6 x %7 device pixels")
      .arg(widget->objectName())
      .arg(ink.left())
      .arg(ink.top())
      .arg(ink.right())
      .arg(ink.bottom())
      .arg(room.width())
      .arg(room.height());
}

}  // namespace

class HighDensityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(window_.ShowAndExpose());
    QCOMPARE(window_.window->devicePixelRatioF(), kDensity);
  }

  // The layout keeps its design in device-independent pixels, so the whole window, every
  // position and size, grows by the same factor.
  void windowIsTwiceTheSize() {
    QCOMPARE(window_.window->size(), QSize(1012, 740));
    const QPixmap shot = window_.window->grab();
    QCOMPARE(shot.devicePixelRatio(), kDensity);
    QCOMPARE(shot.size(), QSize(2024, 1480));
  }

  void pictureIsRenderedAtTheDensity() {
    auto* image = window_.Control<QLabel>("Image1");
    const QPixmap picture = image->pixmap();
    QCOMPARE(picture.devicePixelRatio(), kDensity);
    QCOMPARE(picture.size(), QSize(712, 360));
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(356, 180));
  }

  // The icon is pixel art: at twice the density each of its pixels becomes a sharp 2 x 2 block
  // of one of its two colours, not a blurred enlargement.
  void iconIsSharp() {
    const QImage icon = window_.window->windowIcon()
                            .pixmap(QSize(32, 32), kDensity)
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(icon.size(), QSize(64, 64));
    const QSet<QRgb> palette = {qRgb(0, 0, 0), qRgb(0xC0, 0xC0, 0xC0)};
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const QRgb pixel = icon.pixel(x, y);
        QVERIFY2(palette.contains(pixel),
                 qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(pixel, 8, 16)));
        QCOMPARE(pixel, icon.pixel(x & ~1, y & ~1));
      }
    }
    QCOMPARE(icon.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(icon.pixel(2, 2), qRgb(0xC0, 0xC0, 0xC0));
  }

  void captionFits_data() {
    QTest::addColumn<QString>("control");
    for (QWidget* widget : window_.window->findChildren<QWidget*>()) {
      const auto* label = qobject_cast<QLabel*>(widget);
      const auto* radio = qobject_cast<QRadioButton*>(widget);
      if ((label != nullptr && !label->text().isEmpty()) || radio != nullptr) {
        QTest::newRow(qPrintable(widget->objectName())) << widget->objectName();
      }
    }
  }

  // Each label and radio button is painted in a larger copy of itself; its caption starts at the
  // same place (labels are aligned to their top left, radio captions to the left), so the ink
  // beyond the control's own size is what the control would cut off.
  void captionFits() {
    QFETCH(QString, control);
    auto* widget = window_.window->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    const bool isLabel = qobject_cast<QLabel*>(widget) != nullptr;
    const QSize own = widget->size();
    // A radio button centres its caption vertically, so only its width is widened.
    const QSize larger = own + QSize(40, isLabel ? 12 : 0);
    widget->resize(larger);
    const QImage painted = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    widget->resize(own);

    QCOMPARE(painted.size(), larger * kDensity);
    const QRect ink = InkBounds(painted);
    const QSize room = own * kDensity;
    QVERIFY2(!ink.isEmpty(), qPrintable(control + " painted nothing"));
    QVERIFY2(ink.right() < room.width() && ink.bottom() < room.height(),
             qPrintable(Where(widget, ink, room)));
  }

 private:
  ObservedWindow window_;
};

QTEST_MAIN(HighDensityTest)
#include "test_high_density.moc"
