// SPDX-FileCopyrightText: 2026 The Tessavar System developers
//
// SPDX-License-Identifier: MIT

// The raster icons rendered at build time from icon.svg: 32 x 32 pixel art in two colours, a
// black frame around a silver square with three slanted coils 26 pixels wide and 12 high at
// steps of 7 pixels; and the same at twice the density, every pixel a 2 x 2 block.
#include <QImage>
#include <QSet>
#include <QtTest>
#include <vector>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);

QImage Load(const char* path) {
  QImage image(QString::fromUtf8(path));
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The rows inside the frame that hold a black run of at least `length` pixels.
std::vector<int> RowsWithRun(const QImage& icon, int length) {
  std::vector<int> rows;
  for (int y = 1; y < icon.height() - 1; ++y) {
    int run = 0;
    int longest = 0;
    for (int x = 1; x < icon.width() - 1; ++x) {
      run = icon.pixel(x, y) == kBlack ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= length) {
      rows.push_back(y);
    }
  }
  return rows;
}

}  // namespace

class IconFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    icon32_ = Load(TESSAVAR_ICON_PNG_32);
    icon64_ = Load(TESSAVAR_ICON_PNG_64);
    QVERIFY2(!icon32_.isNull(), TESSAVAR_ICON_PNG_32);
    QVERIFY2(!icon64_.isNull(), TESSAVAR_ICON_PNG_64);
  }

  void sizes() {
    QCOMPARE(icon32_.size(), QSize(32, 32));
    QCOMPARE(icon64_.size(), QSize(64, 64));
  }

  // Opaque black and silver only: no blurred edge, no transparent corner.
  void twoColours() {
    const QSet<QRgb> palette = {qRgba(0, 0, 0, 255), qRgba(0xC0, 0xC0, 0xC0, 255)};
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        QVERIFY2(
            palette.contains(icon32_.pixel(x, y)),
            qPrintable(
                QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(icon32_.pixel(x, y), 8, 16)));
      }
    }
  }

  void frameAroundSilver() {
    for (int i = 0; i < 32; ++i) {
      QCOMPARE(icon32_.pixel(i, 0), kBlack);
      QCOMPARE(icon32_.pixel(i, 31), kBlack);
      QCOMPARE(icon32_.pixel(0, i), kBlack);
      QCOMPARE(icon32_.pixel(31, i), kBlack);
    }
    QCOMPARE(icon32_.pixel(1, 1), kSilver);
    QCOMPARE(icon32_.pixel(30, 30), kSilver);
  }

  // The long horizontal edges of the three coils: tops 7 pixels apart, each bottom 11 rows
  // below its top; all three together span 26 x 26 pixels.
  void threeCoils() {
    const std::vector<int> edges = RowsWithRun(icon32_, 10);
    QCOMPARE(edges.size(), std::size_t{6});
    const int top = edges.front();
    const std::vector<int> expected = {top, top + 7, top + 11, top + 14, top + 18, top + 25};
    QCOMPARE(edges, expected);

    QRect ink;
    for (int y = 1; y < 31; ++y) {
      for (int x = 1; x < 31; ++x) {
        if (icon32_.pixel(x, y) == kBlack) {
          ink |= QRect(x, y, 1, 1);
        }
      }
    }
    QCOMPARE(ink.width(), 26);
    QCOMPARE(ink.height(), 26);
  }

  void doubleDensityIsPixelDoubled() {
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        QCOMPARE(icon64_.pixel(x, y), icon32_.pixel(x / 2, y / 2));
      }
    }
  }

 private:
  QImage icon32_;
  QImage icon64_;
};

QTEST_GUILESS_MAIN(IconFilesTest)
#include "test_icon_files.moc"
