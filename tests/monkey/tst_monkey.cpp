// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBoxWatcher.h"
#include "ExpectedScreen.h"
#include "GameWindows.h"
#include "MonkeyPlayer.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdint>
#include <deque>
#include <memory>

namespace {

// One seed drives both the player's choices and the game's generator, so a
// failure replays exactly. TIKMAR_MONKEY_SEED and TIKMAR_MONKEY_ACTIONS
// override the defaults when hunting with other seeds or longer runs.
constexpr std::uint32_t DefaultSeed = 1998;
constexpr int DefaultActions = 50000;
std::uint32_t Seed = DefaultSeed;

int EnvironmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomPlayKeepsTheWindowsInStepWithTheGame();
};

void TestMonkey::initTestCase()
{
    Seed = static_cast<std::uint32_t>(EnvironmentNumber("TIKMAR_MONKEY_SEED", DefaultSeed));

    // The shell's start-up, with the production generator type drawing
    // from the seed instead of the clock.
    CreateGameWindows(std::make_unique<TMinStdGenerator>(Seed));
    QCOMPARE(Application->MainForm(), Form1);
    Form1->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestMonkey::randomPlayKeepsTheWindowsInStepWithTheGame()
{
    const int actions = EnvironmentNumber("TIKMAR_MONKEY_ACTIONS", DefaultActions);
    TErrorBoxWatcher errorBoxes;
    TExpectedScreen expected(Seed);
    TMonkeyPlayer player(Seed, *Form1, expected);
    std::deque<QString> recent;

    const QString atStart = expected.Compare(*Form1);
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart));

    QElapsedTimer clock;
    clock.start();
    for (int index = 0; index < actions; ++index) {
        const QString action = player.Step();
        // Let the windows repaint and run whatever the action queued.
        QCoreApplication::processEvents();

        QString problem = player.Mismatch();
        if (problem.isEmpty() && !errorBoxes.Shown.isEmpty())
            problem = QStringLiteral("an error box appeared: \"%1\"")
                          .arg(errorBoxes.Shown.first().Text);
        if (problem.isEmpty())
            problem = expected.Compare(*Form1);

        recent.push_back(action);
        if (recent.size() > 8)
            recent.pop_front();
        if (!problem.isEmpty()) {
            QStringList history(recent.begin(), recent.end());
            QVERIFY2(false,
                     qPrintable(QStringLiteral("seed %1, action %2 (%3): %4\n  last actions: %5")
                                    .arg(Seed)
                                    .arg(index)
                                    .arg(action, problem, history.join(QStringLiteral(" | ")))));
        }
    }
    const qint64 elapsed = clock.elapsed();

    const TMonkeyPlayer::TCounts& counts = player.Counts();
    qInfo("seed %u: %d actions in %.1f s; %d draws played, %d milestones, %d bankruptcies, "
          "%d casino closings, highest bank %d",
          Seed, actions, static_cast<double>(elapsed) / 1000.0, counts.PlayedDraws,
          counts.Milestones, counts.Bankruptcies, counts.Closings, counts.MaxBank);
    for (int action = 0; action < TMonkeyPlayer::ActionCount; ++action)
        qInfo("  %-30s %6d", TMonkeyPlayer::ActionName(static_cast<TMonkeyPlayer::TAction>(action)),
              counts.Actions[static_cast<std::size_t>(action)]);

    // The run has to have gone through every way a game ends or celebrates.
    QVERIFY2(counts.Milestones > 0, "no milestone was passed: reweight the draws");
    QVERIFY2(counts.Bankruptcies > 0, "no game went bankrupt: reweight the draws");
    QVERIFY2(counts.Closings > 0, "the casino never closed: reweight the draws");
}

TIKMAR_TEST_MAIN(TestMonkey)

#include "tst_monkey.moc"
