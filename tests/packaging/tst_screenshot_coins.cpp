// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads the milestone window as the X server showed it (captured with its
// frame by scripts/screenshots) and checks the band of coins pixel by pixel:
// at a desktop scale of 2 each coin pixel must be a 2 x 2 block of the same
// palette colour, with no blend from a smoothing filter.

#include <QDir>
#include <QImage>
#include <QTest>

namespace {

constexpr int CoinPitch = 16;  // the coin pictures sit 16 pixels apart
constexpr int CoinColumns = 9;
constexpr int CoinRows = 2;

QString Hex(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour & 0xffffffu, 6, 16, QLatin1Char('0'));
}

}  // namespace

class TestScreenshotCoins : public QObject {
    Q_OBJECT

private slots:
    void coinsAreSharpInTheCapture_data();
    void coinsAreSharpInTheCapture();
};

void TestScreenshotCoins::coinsAreSharpInTheCapture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("scale");
    QTest::newRow("desktop scale 1") << QStringLiteral("screenshot-milestone.png") << 1;
    QTest::newRow("desktop scale 2") << QStringLiteral("scale2/screenshot-milestone.png") << 2;
}

void TestScreenshotCoins::coinsAreSharpInTheCapture()
{
    QFETCH(QString, file);
    QFETCH(int, scale);

    const QImage coin
        = QImage(QStringLiteral(TIKMAR_COIN_SOURCE)).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!coin.isNull(), TIKMAR_COIN_SOURCE);
    const QString path = QDir(qEnvironmentVariable("TIKMAR_SCREENSHOTS")).filePath(file);
    const QImage shot = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!shot.isNull(), qPrintable(path + " is missing; the screenshots did not run"));

    // The client area starts inside the window manager's frame: the first
    // pixel of the coins' ground colour in the frame's top left corner.
    const QRgb ground = coin.pixel(0, 0);
    QPoint origin(-1, -1);
    for (int y = 0; y < qMin(shot.height(), 100) && origin.x() < 0; ++y) {
        for (int x = 0; x < qMin(shot.width(), 40); ++x) {
            if (shot.pixel(x, y) == ground) {
                origin = QPoint(x, y);
                break;
            }
        }
    }
    QVERIFY2(origin.x() >= 0, "no coin ground colour near the top left of the capture");

    const int bandWidth = (CoinPitch * (CoinColumns - 1) + coin.width()) * scale;
    const int bandHeight = (CoinPitch * (CoinRows - 1) + coin.height()) * scale;
    QVERIFY2(origin.x() + bandWidth <= shot.width() && origin.y() + bandHeight <= shot.height(),
             "the capture is too small for the band of coins");

    int wrongPixels = 0;
    QString firstWrong;
    for (int row = 0; row < CoinRows; ++row) {
        for (int column = 0; column < CoinColumns; ++column) {
            const QPoint corner = origin + QPoint(column, row) * CoinPitch * scale;
            for (int y = 0; y < coin.height() * scale; ++y) {
                for (int x = 0; x < coin.width() * scale; ++x) {
                    const QRgb expected = coin.pixel(x / scale, y / scale);
                    const QRgb actual = shot.pixel(corner.x() + x, corner.y() + y);
                    if (actual == expected)
                        continue;
                    if (wrongPixels++ == 0)
                        firstWrong = QStringLiteral("coin %1 of row %2, device pixel (%3, %4): %5 "
                                                    "where the coin has %6")
                                         .arg(column + 1)
                                         .arg(row + 1)
                                         .arg(x)
                                         .arg(y)
                                         .arg(Hex(actual), Hex(expected));
                }
            }
        }
    }
    QVERIFY2(wrongPixels == 0,
             qPrintable(QStringLiteral("%1 device pixels differ from the coin; first: %2")
                            .arg(wrongPixels)
                            .arg(firstWrong)));
}

QTEST_GUILESS_MAIN(TestScreenshotCoins)
#include "tst_screenshot_coins.moc"
