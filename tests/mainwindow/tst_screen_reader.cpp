// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told as the game is played: every action answered
// in one sentence, said at once where the focus stays, or read with the
// window or control that takes the focus.

#include "GameWindows.h"
#include "ScriptedGenerator.h"
#include "TestMain.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(std::vector<std::int32_t>)

namespace {

const QString StartAgain = QStringLiteral("Novou hru začnete v nabídce Hra, položka Nova.");

// The sentences a window's notice says, each as it appears.
class TNoticeListener : public QObject {
public:
    QStringList Said;

    explicit TNoticeListener(TNotice* notice)
    {
        connect(notice, &TNotice::Shown, this,
                [this](const QString& sentence) { Said << sentence; });
    }
};

}  // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aPickTellsTheSlotFilledAndTheNext_data();
    void aPickTellsTheSlotFilledAndTheNext();
    void theSameSentenceTwiceIsSaidTwice();
    void aDrawTellsTheNumbersTheHitsAndTheBank_data();
    void aDrawTellsTheNumbersTheHitsAndTheBank();
    void aDrawThatShowsWindowsIsReadWithTheLastOfThem_data();
    void aDrawThatShowsWindowsIsReadWithTheLastOfThem();
    void aMilestoneWindowLeftOpenLeavesTheNextOneToTheNotice();
    void aNewGameTellsTheBank();
    void aClickThatMovesTheFocusIsAnsweredWithTheClickedControl();
    void theTrackBarTellsWhatItsSlotHolds();
    void nothingIsSaidWhileNoAssistiveTechnologyListens();

private:
    QPushButton* Button(const QString& name) const;
    QPushButton* NumberButton(int number) const
    {
        return Button(QStringLiteral("Button%1").arg(number));
    }
    QPushButton* DrawButton() const { return Button(QStringLiteral("Button41")); }
    // Presses a button with the space bar, as a keyboard player does: the
    // focus stays where it is.
    void Press(QPushButton* button);
    void Pick(const QList<int>& numbers);
    void Draw(const std::vector<std::int32_t>& numbers);
    // Brings the bank to `bank` with the ticket 40, 40, 40, 40: wins of 300
    // until it holds as much or more, then losing draws of 20; windows the
    // wins show are closed again.
    void PlayToBank(std::int32_t bank);

    TScriptedGenerator* FScript = nullptr;  // owned by FWindow
    std::unique_ptr<TForm1> FWindow;
    std::unique_ptr<TNoticeListener> FListener;
};

void TestScreenReader::initTestCase()
{
    CreateGameWindows();
    // What Qt does when an assistive technology starts.
    QAccessible::setActive(true);
}

void TestScreenReader::init()
{
    auto script = std::make_unique<TScriptedGenerator>();
    FScript = script.get();
    FWindow = std::make_unique<TForm1>(std::move(script));
    FWindow->SetVisible(true);
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    NumberButton(1)->setFocus();
    FListener
        = std::make_unique<TNoticeListener>(FWindow->findChild<TNotice*>(QStringLiteral("Notice")));
}

void TestScreenReader::cleanup()
{
    FListener.reset();
    FWindow.reset();
    for (TForm* form : SecondaryForms())
        form->SetVisible(false);
    QAccessible::setActive(true);
}

QPushButton* TestScreenReader::Button(const QString& name) const
{
    auto* button = FWindow->findChild<QPushButton*>(name);
    Q_ASSERT(button);
    return button;
}

void TestScreenReader::Press(QPushButton* button)
{
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

void TestScreenReader::Pick(const QList<int>& numbers)
{
    for (const int number : numbers)
        Press(NumberButton(number));
}

void TestScreenReader::Draw(const std::vector<std::int32_t>& numbers)
{
    FScript->AppendNumbers(numbers);
    Press(DrawButton());
}

void TestScreenReader::PlayToBank(std::int32_t bank)
{
    Pick({40, 40, 40, 40});
    while (FWindow->Game().Money() < bank) {
        Draw({40, 1, 2, 3});
        for (TForm* form : SecondaryForms())
            form->SetVisible(false);
    }
    while (FWindow->Game().Money() > bank)
        Draw({1, 2, 3, 4});
    FListener->Said.clear();
}

void TestScreenReader::aPickTellsTheSlotFilledAndTheNext_data()
{
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QString>("said");  // to the last pick

    // clang-format off
    //                                        picks              said
    QTest::newRow("the first pick")       << QList<int>{7}    << "Políčko 1: 7. Další políčko 2.";
    QTest::newRow("the fourth pick")      << QList<int>{7, 13, 22, 40}
                                                              << "Políčko 4: 40. Další políčko 1.";
    QTest::newRow("the fifth, overwriting") << QList<int>{7, 13, 22, 40, 5}
                                                              << "Políčko 1: 5. Další políčko 2.";
    // clang-format on
}

void TestScreenReader::aPickTellsTheSlotFilledAndTheNext()
{
    QFETCH(QList<int>, picks);
    QFETCH(QString, said);

    Pick(picks);
    QCOMPARE(FListener->Said.size(), picks.size());
    QCOMPARE(FListener->Said.last(), said);
}

void TestScreenReader::theSameSentenceTwiceIsSaidTwice()
{
    Pick({7});
    FWindow->findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(0);
    Pick({7});
    QCOMPARE(FListener->Said, QStringList(2, QStringLiteral("Políčko 1: 7. Další políčko 2.")));
}

void TestScreenReader::aDrawTellsTheNumbersTheHitsAndTheBank_data()
{
    QTest::addColumn<QList<int>>("ticket");
    QTest::addColumn<std::vector<std::int32_t>>("drawn");
    QTest::addColumn<QString>("said");

    // clang-format off
    //                                  ticket                  drawn               said
    QTest::newRow("no hit")         << QList<int>{}          << std::vector<std::int32_t>{3, 17, 22, 40}
                                    << "Taženo 3, 17, 22 a 40. Žádný zásah. Banka 80.";
    QTest::newRow("one hit")        << QList<int>{17}        << std::vector<std::int32_t>{3, 17, 22, 40}
                                    << "Taženo 3, 17, 22 a 40. 1 zásah, výhra 80. Banka 160.";
    QTest::newRow("two hits")       << QList<int>{17, 40}    << std::vector<std::int32_t>{3, 17, 22, 40}
                                    << "Taženo 3, 17, 22 a 40. 2 zásahy, výhra 160. Banka 240.";
    QTest::newRow("one number four times") << QList<int>{9, 9, 9, 9} << std::vector<std::int32_t>{9, 1, 2, 3}
                                    << "Taženo 9, 1, 2 a 3. 4 zásahy, výhra 320. Banka 400.";
    // clang-format on
}

void TestScreenReader::aDrawTellsTheNumbersTheHitsAndTheBank()
{
    QFETCH(QList<int>, ticket);
    QFETCH(std::vector<std::int32_t>, drawn);
    QFETCH(QString, said);

    Pick(ticket);
    // Whatever the bank box says, the game's bank is told.
    auto* bankBox = FWindow->findChild<QLineEdit*>(QStringLiteral("Edit9"));
    bankBox->setFocus();
    QTest::keyClicks(bankBox, QStringLiteral("9999"));
    FListener->Said.clear();
    Draw(drawn);
    QCOMPARE(FListener->Said, QStringList{said});
}

void TestScreenReader::aDrawThatShowsWindowsIsReadWithTheLastOfThem_data()
{
    QTest::addColumn<int>("bankBefore");  // the ticket is 40, 40, 40, 40
    QTest::addColumn<std::vector<std::int32_t>>("drawn");
    QTest::addColumn<int>("reader");  // the window read, with the sentence
    QTest::addColumn<QString>("said");

    const std::vector<std::int32_t> win{40, 1, 2, 3};
    // clang-format off
    //                                        bank before  drawn                     read by
    QTest::newRow("a milestone")          << 720  << win                         << 2
        << "Taženo 40, 1, 2 a 3. 4 zásahy, výhra 320. Banka 1020. "
           "Banka přesáhla 1000.";
    QTest::newRow("bankruptcy")           << 0    << std::vector<std::int32_t>{} << 5
        << "Prohral jste ! Banka je prázdná. " + StartAgain;
    QTest::newRow("the casino's closing and its milestone") << 9720 << win << 4
        << "Taženo 40, 1, 2 a 3. 4 zásahy, výhra 320. Banka 10020. "
           "Banka přesáhla 10000. Kasíno zavřelo. " + StartAgain;
    // clang-format on
}

void TestScreenReader::aDrawThatShowsWindowsIsReadWithTheLastOfThem()
{
    QFETCH(int, bankBefore);
    QFETCH(std::vector<std::int32_t>, drawn);
    QFETCH(int, reader);
    QFETCH(QString, said);

    PlayToBank(bankBefore);
    TForm* read = GameForm(reader);
    const QString own = read->accessibleDescription();

    Draw(drawn);
    QCOMPARE(FListener->Said, QStringList());
    QVERIFY(read->isVisible());
    QCOMPARE(read->accessibleDescription(), said);
    QCOMPARE(Application->Announcer()->Carrier(), read);
    // Hidden, the window has its own description again.
    read->SetVisible(false);
    QCOMPARE(read->accessibleDescription(), own);
}

void TestScreenReader::aMilestoneWindowLeftOpenLeavesTheNextOneToTheNotice()
{
    Pick({40, 40, 40, 40});
    while (FWindow->Game().Money() <= 1000)
        Draw({40, 1, 2, 3});
    QVERIFY(Form2->isVisible());
    FListener->Said.clear();
    while (FWindow->Game().Money() <= 2000)
        Draw({40, 1, 2, 3});
    QCOMPARE(Form2->Caption(), QStringLiteral("2000"));
    QVERIFY(FListener->Said.last().endsWith(QStringLiteral("Banka přesáhla 2000.")));
    // The window that read the first milestone no longer tells it.
    QCOMPARE(Form2->accessibleDescription(), QString());
}

void TestScreenReader::aNewGameTellsTheBank()
{
    PlayToBank(0);
    FWindow->findChild<QAction*>(QStringLiteral("Nova1"))->trigger();
    QCOMPARE(FListener->Said.last(), QStringLiteral("Nová hra. Banka 100."));
}

void TestScreenReader::aClickThatMovesTheFocusIsAnsweredWithTheClickedControl()
{
    // The press moves the focus to the button, so a screen reader reads
    // the button next: the answer goes with it.
    QPushButton* seven = NumberButton(7);
    QTest::mouseClick(seven, Qt::LeftButton);
    QCOMPARE(FListener->Said, QStringList());
    QCOMPARE(seven->accessibleDescription(), QStringLiteral("Políčko 1: 7. Další políčko 2."));
    // Once the focus leaves it, the button is only the button again.
    NumberButton(8)->setFocus();
    QCOMPARE(seven->accessibleDescription(), QString());
    // A click on the button that has the focus is answered at once.
    QTest::mouseClick(NumberButton(8), Qt::LeftButton);
    QCOMPARE(FListener->Said, QStringList{QStringLiteral("Políčko 2: 8. Další políčko 3.")});
}

void TestScreenReader::theTrackBarTellsWhatItsSlotHolds()
{
    auto* trackBar = FWindow->findChild<QSlider*>(QStringLiteral("TrackBar1"));
    QCOMPARE(trackBar->accessibleDescription(), QStringLiteral("Prázdné."));
    Pick({7, 13});
    QCOMPARE(trackBar->accessibleDescription(), QStringLiteral("Prázdné."));
    trackBar->setFocus();
    QTest::keyClick(trackBar, Qt::Key_Home);
    QCOMPARE(trackBar->accessibleDescription(), QStringLiteral("Číslo 7."));
    QTest::keyClick(trackBar, Qt::Key_Right);
    QCOMPARE(trackBar->accessibleDescription(), QStringLiteral("Číslo 13."));
}

void TestScreenReader::nothingIsSaidWhileNoAssistiveTechnologyListens()
{
    QAccessible::setActive(false);
    Pick({7});
    Draw({1, 2, 3, 4});
    QCOMPARE(FListener->Said, QStringList());
    QAccessible::setActive(true);
    Pick({8});
    QCOMPARE(FListener->Said.size(), 1);
}

TIKMAR_TEST_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
