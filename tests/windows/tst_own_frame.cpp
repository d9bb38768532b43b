// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColorScheme.h"
#include "Contrast.h"
#include "OwnFrame.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>

// Where a dialog that draws its own frame puts its caption: the whole caption
// whenever the room left of the close box allows, as centred as it can be.
class TOwnFrameTest : public QObject {
    Q_OBJECT

private slots:
    void captionIsWholeAndAsCentredAsTheCloseBoxAllows_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("captionWidth");
        QTest::addColumn<QRect>("expected");

        // Room for a caption: from the border (3) plus spacing (5) to the close
        // box (18 wide, 8 from the right edge) less spacing (5).
        // clang-format off
        //                                             window  caption  expected x, width
        QTest::newRow("centred on a wide window")   << 266 << 100 << QRect( 83, 0, 100, 30);
        QTest::newRow("About, centred")             << 188 <<  43 << QRect( 72, 0,  43, 30);
        QTest::newRow("centred in the room left")   << 150 << 100 << QRect( 13, 0, 100, 30);
        QTest::newRow("fills the room exactly")     << 150 << 111 << QRect(  8, 0, 111, 30);
        QTest::newRow("cut only when too wide")     << 100 << 120 << QRect(  8, 0,  61, 30);
        // clang-format on
    }

    void captionIsWholeAndAsCentredAsTheCloseBoxAllows()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, captionWidth);
        QFETCH(QRect, expected);
        const QRect caption = OwnFrame::CaptionRect(windowWidth, captionWidth);
        QCOMPARE(caption, expected);
        QVERIFY(caption.right() < OwnFrame::CloseBox(windowWidth).left());
    }

    void closeBoxSitsInTheTitleBarAtTheRightEnd()
    {
        const QRect box = OwnFrame::CloseBox(182);
        QVERIFY(OwnFrame::TitleBar(182).contains(box));
        QCOMPARE(box.right(), 182 - 8 - 1);
        QCOMPARE(OwnFrame::Margins().top(), OwnFrame::TitleBar(182).height());
    }

    // The frame as a dialog wears it: around the unchanged client area, in
    // the window's colour, with the caption and the close box in the text's
    // colour only while the dialog is active, as Qt's frame draws them.
    void framedDialogKeepsItsClientAreaAndShowsWhetherItIsActive()
    {
        auto dialog = FramedDialog();
        QCOMPARE(dialog->size(), QSize(182, 154).grownBy(OwnFrame::Margins()));

        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(dialog->centralWidget()->geometry(),
                 QRect(QPoint(0, 0), QSize(182, 154)).translated(3, 30));
        const QPalette palette = dialog->palette();
        QCOMPARE(TitleBandColour(*dialog), palette.color(QPalette::Window).rgb());
        QVERIFY(Near(CloseBoxInk(*dialog), palette.color(QPalette::Active, QPalette::WindowText)));

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const QColor inactive = palette.color(QPalette::Disabled, QPalette::WindowText);
        QVERIFY(QTest::qWaitFor([&] { return Near(CloseBoxInk(*dialog), inactive); }));
        QCOMPARE(TitleBandColour(*dialog), palette.color(QPalette::Window).rgb());
    }

    // A dialog over the main window, both in the window's colour: the edge
    // is what tells where one ends, in the light palette and in each the
    // game puts over a desktop that asks for dark or high contrast.
    void edgeStandsOutOfTheBandInEveryPalette_data()
    {
        QTest::addColumn<QPalette>("palette");

        const QPalette light = QPalette(QColor(0xef, 0xef, 0xef));
        TAppearance dark;
        dark.Scheme = TAppearance::Dark;
        TAppearance highContrast;
        highContrast.HighContrast = true;
        TAppearance highContrastDark = dark;
        highContrastDark.HighContrast = true;
        QTest::newRow("light") << light;
        QTest::newRow("the game's dark") << GamePalette(light, dark);
        QTest::newRow("high contrast") << GamePalette(light, highContrast);
        QTest::newRow("high contrast, dark") << GamePalette(light, highContrastDark);
        QTest::newRow("a dark theme's") << QPalette(QColor(0x35, 0x35, 0x35));
    }

    void edgeStandsOutOfTheBandInEveryPalette()
    {
        QFETCH(QPalette, palette);
        QImage image(188, 187, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            OwnFrame::Paint(painter, image.rect(), QStringLiteral("About"), true, palette);
        }
        const QColor band = palette.color(QPalette::Window);
        QCOMPARE(image.pixelColor(OwnFrame::Margins().left() + 4, 4).rgb(), band.rgb());
        for (const QPoint edge : {QPoint(94, 0), QPoint(0, 93), QPoint(187, 93), QPoint(94, 186)})
            QVERIFY2(Contrast::Ratio(image.pixelColor(edge), band) >= Contrast::NonText,
                     qPrintable(QStringLiteral("(%1, %2)").arg(edge.x()).arg(edge.y())));
    }

    void closeBoxClosesTheDialogAndTheTitleBandDoesNot()
    {
        auto dialog = FramedDialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* frame = dialog->findChild<QWidget*>(QStringLiteral("OwnFrame"));
        QVERIFY(frame);

        QTest::mouseClick(frame, Qt::LeftButton, {},
                          OwnFrame::CaptionRect(frame->width(), 10).center());
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(frame, Qt::LeftButton, {}, OwnFrame::CloseBox(frame->width()).center());
        QVERIFY(!dialog->isVisible());
    }

private:
    static std::unique_ptr<QMainWindow> FramedDialog()
    {
        auto dialog = std::make_unique<QMainWindow>();
        dialog->setWindowTitle(QStringLiteral("About"));
        dialog->setCentralWidget(new QWidget);
        dialog->resize(182, 154);
        TOwnFrame::Install(dialog.get());
        return dialog;
    }

    // A point of the band clear of the caption, the close box and the corner.
    static QRgb TitleBandColour(QWidget& dialog)
    {
        return dialog.grab().toImage().pixel(OwnFrame::Margins().left() + 4, 4);
    }

    // The close box's ink at its strongest: the pixel least like the band.
    static QColor CloseBoxInk(QWidget& dialog)
    {
        const QImage image = dialog.grab().toImage();
        const QColor band = QColor::fromRgb(TitleBandColour(dialog));
        const QRect box = OwnFrame::CloseBox(dialog.width());
        QColor ink = band;
        int farthest = -1;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                const int distance = Distance(colour, band);
                if (distance > farthest) {
                    farthest = distance;
                    ink = colour;
                }
            }
        }
        return ink;
    }

    static int Distance(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
            + std::abs(a.blue() - b.blue());
    }

    // Antialiasing may leave a line's strongest pixel a shade off its colour.
    static bool Near(const QColor& colour, const QColor& expected)
    {
        return Distance(colour, expected) <= 24;
    }
};

QTEST_MAIN(TOwnFrameTest)
#include "tst_own_frame.moc"
