// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The embedded pictures: the coin of the milestone window, pixel for pixel,
// and the application icon; and the desktop entry the program names.

#include "TestMain.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTest>

namespace {

// The standard 16-colour table, by index.
const QList<QRgb> Palette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(127, 127, 127),
    qRgb(191, 191, 191), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

const QRgb Black = Palette[0];
const QRgb Olive = Palette[3];
const QRgb Yellow = Palette[11];

}  // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void coinIsA16ColourBitmap();
    void coinRow_data();
    void coinRow();
    void iconIsDrawnInThePaletteOnATransparentGround();
    void applicationCarriesTheIcon();
    void applicationNamesTheDesktopEntryThePackageInstalls();
};

void TestAssets::coinIsA16ColourBitmap()
{
    const QImage coin(QStringLiteral(":/tikmar/coin.bmp"));
    QVERIFY(!coin.isNull());
    QCOMPARE(coin.size(), QSize(16, 16));
    QCOMPARE(coin.format(), QImage::Format_Indexed8);
    QCOMPARE(coin.colorCount(), 16);
    QCOMPARE(coin.colorTable(), Palette);
}

void TestAssets::coinRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("pixels");  // one hexadecimal palette index per pixel

    // Top row first; a row's number is its place in the list.
    // clang-format off
    const char* const rows[] = {
        "5555550000055555",
        "555500b333305555",
        "5550bb33b3bb0555",
        "550bb33330bbb055",
        "550b33b3333bb305",
        "50bb33333333bb05",
        "50b33333bbb3b3b0",
        "50b3b333bb0b33b0",
        "50b3b33bbbbb3b30",
        "50b3b33bbbbb3330",
        "50b3b3bb3bb3b330",
        "55033bbbb3333305",
        "55030bb0b3b33305",
        "555030bb33033055",
        "5555000bb3b30555",
        "5555555000005555",
    };
    // clang-format on
    for (int row = 0; row < 16; ++row)
        QTest::addRow("row %d", row) << row << QString::fromLatin1(rows[row]);
}

void TestAssets::coinRow()
{
    QFETCH(int, row);
    QFETCH(QString, pixels);

    const QImage coin(QStringLiteral(":/tikmar/coin.bmp"));
    QString actual;
    for (int x = 0; x < coin.width(); ++x)
        actual += QString::number(coin.pixelIndex(x, row), 16);
    QCOMPARE(actual, pixels);
}

void TestAssets::iconIsDrawnInThePaletteOnATransparentGround()
{
    const QImage icon
        = QImage(QStringLiteral(":/tikmar/MAINICON.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));

    // A mask, not shades of alpha: each pixel is either clear or one of the
    // sixteen colours.
    int clear = 0;
    QList<QRgb> used;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                ++clear;
                continue;
            }
            QCOMPARE(qAlpha(pixel), 255);
            QVERIFY2(Palette.contains(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))),
                     qPrintable(QStringLiteral("(%1, %2) is not a palette colour").arg(x).arg(y)));
            if (!used.contains(pixel))
                used.append(pixel);
        }
    }
    QVERIFY(clear > 0);
    QVERIFY(clear < 32 * 32);
    QCOMPARE(qAlpha(icon.pixel(0, 31)), 0);
    QCOMPARE(qAlpha(icon.pixel(31, 0)), 0);
    // Gold coins: yellow and olive with black outlines.
    QVERIFY(used.contains(Yellow));
    QVERIFY(used.contains(Olive));
    QVERIFY(used.contains(Black));
}

void TestAssets::applicationCarriesTheIcon()
{
    const QIcon icon = Application->windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(
        icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
        QImage(QStringLiteral(":/tikmar/MAINICON.png")).convertToFormat(QImage::Format_ARGB32));
}

void TestAssets::applicationNamesTheDesktopEntryThePackageInstalls()
{
    // On Wayland the name is every window's app_id: the desktop finds the
    // menu entry, and with it the icon, under the package's id.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(TIKMAR_APP_ID));
}

TIKMAR_TEST_MAIN(TestAssets)
#include "tst_assets.moc"
