// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GnomeButtonLayout.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QTest>

// GNOME's button layout, which decides whether a dialog wears Qt's GNOME
// frame or its own; read from the desktop portal without waiting for it.
class TGnomeButtonLayoutTest : public QObject {
    Q_OBJECT

private slots:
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
        QCOMPARE(TGnomeButtonLayout::CloseBoxAlone(layout), closeBoxAlone);
    }

    // The layout is asked for without waiting: GNOME's default until the
    // portal answers, none once it cannot (a bus without a portal, which
    // answers with an error; no bus at all, known at once).
    void theLayoutIsReadWithoutWaitingForThePortal()
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            QCOMPARE(TGnomeButtonLayout(nullptr).Layout(), QString());
            return;
        }
        QElapsedTimer clock;
        clock.start();
        TGnomeButtonLayout layout(nullptr);
        QCOMPARE(layout.Layout(), TGnomeButtonLayout::GnomeDefault());
        QVERIFY(TGnomeButtonLayout::CloseBoxAlone(layout.Layout()));
        QVERIFY(clock.elapsed() < 500);

        QSignalSpy changed(&layout, &TGnomeButtonLayout::Changed);
        QVERIFY(changed.wait(5000));
        QCOMPARE(layout.Layout(), QString());
    }
};

QTEST_GUILESS_MAIN(TGnomeButtonLayoutTest)
#include "tst_gnome_button_layout.moc"
