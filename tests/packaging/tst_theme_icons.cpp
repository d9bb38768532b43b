// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The icon theme's larger sizes must be the 32 pixel icon with every pixel
// repeated, transparency included: a smoothed copy would blur the coins.

#include <QImage>
#include <QTest>

// Each data row is one run: the 32 pixel icon and the enlarged one are loaded as ARGB32, their
// sizes are checked, then every enlarged pixel is compared with the source pixel it should repeat.
// The first difference fails that row and ends it, while the other sizes still run.
class TestThemeIcons : public QObject {
    Q_OBJECT

private slots:
    void largerSizeRepeatsEveryPixel_data();
    void largerSizeRepeatsEveryPixel();
};

void TestThemeIcons::largerSizeRepeatsEveryPixel_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("64 pixels") << 64;
    QTest::newRow("128 pixels") << 128;
    QTest::newRow("256 pixels") << 256;
}

void TestThemeIcons::largerSizeRepeatsEveryPixel()
{
    QFETCH(int, size);
    // One common format lets the pixel values be compared directly, alpha included. An image that
    // fails to load stays null through the conversion, so the check after it still notices.
    const QImage original
        = QImage(QStringLiteral(TIKMAR_ICON_SOURCE)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!original.isNull(), TIKMAR_ICON_SOURCE);
    QCOMPARE(original.size(), QSize(32, 32));

    const QString path
        = QStringLiteral(TIKMAR_THEME_ICONS "/%1x%1/" TIKMAR_APP_ID ".png").arg(size);
    const QImage scaled = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!scaled.isNull(), qPrintable(path));
    QCOMPARE(scaled.size(), QSize(size, size));

    // Integer division leads each block back to its source pixel: at size 128 the factor is 4, so
    // x from 4 to 7 reads source column 1.
    const int factor = size / original.width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb expected = original.pixel(x / factor, y / factor);
            const QRgb actual = scaled.pixel(x, y);
            // Fully transparent pixels may carry any colour.
            if (qAlpha(expected) == 0 && qAlpha(actual) == 0)
                continue;
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3, the icon has #%4 there")
                                     .arg(x)
                                     .arg(y)
                                     .arg(actual, 8, 16, QLatin1Char('0'))
                                     .arg(expected, 8, 16, QLatin1Char('0'))));
        }
    }
}

QTEST_GUILESS_MAIN(TestThemeIcons)
#include "tst_theme_icons.moc"
