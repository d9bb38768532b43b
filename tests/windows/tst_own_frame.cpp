// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OwnFrame.h"

#include <QObject>
#include <QRect>
#include <QTest>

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
};

QTEST_APPLESS_MAIN(TOwnFrameTest)
#include "tst_own_frame.moc"
