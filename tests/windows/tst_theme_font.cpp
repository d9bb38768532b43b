// SPDX-FileCopyrightText: 2027 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game under qt6ct, the usual way to choose Qt's font outside Plasma, as
// its player sets it: qt6ct puts its font on the whole application once the
// game runs and again whenever its settings change. The game takes the text
// size from it and keeps its own font at that size in every window.

#include "Application.h"
#include "Form.h"
#include "StoredLayout.h"
#include "TikmarIdentity.h"
#include "WindowsFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QSaveFile>
#include <QTest>

namespace {

// qt6ct's default is Qt's own: 9 points.
constexpr double Qt6ctDefaultPoints = 9;

QString ConfigFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/qt6ct/qt6ct.conf");
}

// As qt6ct's settings tool saves them: a new file in place of the old.
bool WriteQt6ctFont(int points)
{
    QDir().mkpath(QFileInfo(ConfigFile()).path());
    QSaveFile file(ConfigFile());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("[Appearance]\nstyle=Fusion\n\n[Fonts]\n"
                              "general=\"Noto Sans,%1,-1,5,50,0,0,0,0,0\"\n")
                   .arg(points)
                   .toUtf8());
    return file.commit();
}

}  // namespace

class TestThemeFont : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The theme must be qt6ct's, or nothing here is measured.
        QCOMPARE(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSize(), 12);
        CreateWindowsOnce();
    }

    // qt6ct's font arrives once the event loop runs, in a call it queued as
    // it was made; the game's answer is queued in turn.
    void theGameTakesQt6ctsSizeAndKeepsItsOwnFont()
    {
        const QFont game = TForm::FormFont(12 / Qt6ctDefaultPoints);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        QVERIFY(QTest::qWaitFor([&game] { return QApplication::font() == game; }, 1000));
        ExpectWindowsAt(12 / Qt6ctDefaultPoints);
    }

    // The player picks 14 points while the game runs; qt6ct reads its
    // settings a few seconds after they change.
    void aFontChosenWhileTheGameRunsIsFollowed()
    {
        QVERIFY(WriteQt6ctFont(14));
        const double factor = 14 / Qt6ctDefaultPoints;
        QVERIFY(QTest::qWaitFor([factor] { return qFuzzyCompare(Application->TextSize(), factor); },
                                10000));
        ExpectWindowsAt(factor);
    }

private:
    static void ExpectWindowsAt(double factor)
    {
        QCOMPARE(Application->TextSize(), factor);
        QCOMPARE(QApplication::font(), TForm::FormFont(factor));
        TForm* help = SecondaryWindow(QStringLiteral("Form6"));
        help->SetVisible(true);
        QCOMPARE(help->TextSize(), factor);
        for (const QLabel* label : help->findChildren<QLabel*>()) {
            QCOMPARE(label->font().pixelSize(), TStoredLayout::Scaled(11, factor));
            const int text = QFontMetrics(label->font()).horizontalAdvance(label->text());
            QVERIFY2(label->x() + text <= help->width(), qPrintable(label->objectName()));
        }
        help->SetVisible(false);
        QCOMPARE(MainWindow()->TextSize(), factor);
    }
};

// Qt's theme reads qt6ct's settings as the application object is made: they
// are written first, in the folder CTest gives this run (XDG_CONFIG_HOME).
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") || !WriteQt6ctFont(12))
        return 1;
    RunProgram(argc, argv, TikmarIdentity(), [&argc, argv] {
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);
        TestThemeFont test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_theme_font.moc"
