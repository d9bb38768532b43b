// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OwnFrame.h"
#include "Platform.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QTest>
#include <QWidget>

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

    // The frame as a dialog wears it: around the unchanged client area, with
    // the title band in the selection's colours only while the dialog is
    // active, and a close box that closes it.
    void framedDialogKeepsItsClientAreaAndShowsWhetherItIsActive()
    {
        auto dialog = FramedDialog();
        QCOMPARE(dialog->size(), QSize(182, 154).grownBy(OwnFrame::Margins()));

        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(dialog->centralWidget()->geometry(),
                 QRect(QPoint(0, 0), QSize(182, 154)).translated(3, 30));
        QCOMPARE(TitleBandColour(*dialog), dialog->palette().color(QPalette::Highlight).rgb());

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const QRgb inactive = dialog->palette().color(QPalette::Midlight).rgb();
        QVERIFY(QTest::qWaitFor([&] { return TitleBandColour(*dialog) == inactive; }));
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

    // Where Qt draws GNOME's frame, a dialog wears it instead of its own when
    // GNOME's button layout gives a frame the close box alone. Qt's frame
    // shows the buttons of the side that names the close box, none without.
    void gnomeLayoutsThatGiveTheCloseBoxAlone_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("closeBoxAlone");

        // clang-format off
        QTest::newRow("GNOME's own")               << QStringLiteral("appmenu:close")                 << true;
        QTest::newRow("close on the left")         << QStringLiteral("close:appmenu")                 << true;
        QTest::newRow("others on the other side")  << QStringLiteral("minimize,maximize:close")       << true;
        QTest::newRow("minimise and maximise too") << QStringLiteral("appmenu:minimize,maximize,close") << false;
        QTest::newRow("maximise beside close")     << QStringLiteral("close,maximize:")               << false;
        QTest::newRow("no close box")              << QStringLiteral("appmenu:")                      << false;
        QTest::newRow("not a layout")              << QStringLiteral("close")                         << false;
        QTest::newRow("no layout (no portal)")     << QString()                                       << false;
        // clang-format on
    }

    void gnomeLayoutsThatGiveTheCloseBoxAlone()
    {
        QFETCH(QString, layout);
        QFETCH(bool, closeBoxAlone);
        QCOMPARE(Platform::CloseBoxAlone(layout), closeBoxAlone);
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

    // A point of the band clear of the caption, the close box and the edge.
    static QRgb TitleBandColour(QWidget& dialog)
    {
        return dialog.grab().toImage().pixel(OwnFrame::Margins().left() + 4, 4);
    }
};

QTEST_MAIN(TOwnFrameTest)
#include "tst_own_frame.moc"
