// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MonkeyPlayer.h"

#include "GameWindows.h"
#include "SliderParts.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// Plays random actions on the real window and mirrors them in the expected screen, so the two can
// be compared afterwards. Step draws a weighted action, counts it and passes it to one Do method,
// which works the widget, reports the move to FExpected and returns a line describing it. The
// expected screen also steers the play: which windows are open and whether drawing is enabled set
// the weights. Choices come from the single generator FRandom, so adding, dropping or reordering a
// ChooseInt call changes the rest of a run for a given seed.
struct TKeyMove {
    Qt::Key Key;
    int Step;  // 0 with ToEnd set: straight to one end
    // -1 goes to the slider's minimum and 1 to its maximum, overriding Step; 0 leaves Step in
    // charge.
    int ToEnd;
};

// Arrow keys step, Home and End jump, the page keys step by the page step (1).
// clang-format off
constexpr std::array<TKeyMove, 8> KeyMoves{{
    // key             step  to end
    {Qt::Key_Left,     -1,   0},
    {Qt::Key_Right,    1,    0},
    {Qt::Key_Down,     -1,   0},
    {Qt::Key_Up,       1,    0},
    {Qt::Key_PageDown, -1,   0},
    {Qt::Key_PageUp,   1,    0},
    {Qt::Key_Home,     0,    -1},
    {Qt::Key_End,      0,    1},
}};
// clang-format on

// What players type into boxes: digits, letters with Czech accents, blanks.
const QString TypedCharacters = QStringLiteral("0123456789 -abcxyzěščřžýáíéůú");

// QTest::keyClicks takes ASCII only; an accented letter arrives as a key
// press carrying its text, as from a Czech keyboard.
void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar character : text) {
        // Qt's codes for letters and digits equal the Unicode value of the upper-case character,
        // so 'a' is sent as Key_A. The text sent along keeps the original case, and that is what
        // the box inserts.
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(character), Qt::NoModifier);
    }
}

}  // namespace

TMonkeyPlayer::TMonkeyPlayer(std::uint32_t actionSeed, TForm1& window, TExpectedScreen& expected)
    : FRandom(actionSeed), FWindow(window), FExpected(expected)
{
}

// The switch has no default label, so a compiler that checks enum switches can point out a new
// action without a name. ActionCount is the number of actions, not one of them, and falls through
// to the question mark.
const char* TMonkeyPlayer::ActionName(TAction action)
{
    switch (action) {
    case PickNumber:
        return "number button";
    case Draw:
        return "Losuj";
    case TrackBarGrooveClick:
        return "track bar groove click";
    case TrackBarDrag:
        return "track bar drag";
    case TrackBarKey:
        return "track bar key";
    case TypeIntoEdit:
        return "typing into an edit box";
    case NewGame:
        return "Nova";
    case OpenAbout:
        return "Abot";
    case OpenHelp:
        return "Help";
    case HideByButton:
        return "secondary window button";
    case HideByCloseBox:
        return "secondary window close box";
    case ClickAboutCaption:
        return "about window caption button";
    case ActionCount:
        break;
    }
    return "?";
}

// Both ends are included, and low must not exceed high: the distribution is undefined for an empty
// range.
int TMonkeyPlayer::ChooseInt(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(FRandom);
}

TMonkeyPlayer::TAction TMonkeyPlayer::ChooseAction()
{
    bool anySecondaryVisible = false;
    for (int form = TExpectedScreen::FirstSecondary; form <= TExpectedScreen::LastSecondary; ++form)
        anySecondaryVisible = anySecondaryVisible || FExpected.FormVisible(form);
    const bool playing = FExpected.DrawEnabled();

    // Draws dominate so that games run long enough to pass milestones and
    // close the casino (a draw wins 12 on average); "Nova" is rare while the
    // game is on, frequent once it has stopped.
    std::array<double, ActionCount> weights{};
    // The weights are relative and need not add up to a fixed sum. With play on and no secondary
    // window open they total 79.43, so a draw has about a 50% chance and "Nova" about one in 2600.
    // Once play has stopped they total 55.4, and "Nova" rises to about 22%.
    weights[PickNumber] = 22;
    weights[Draw] = playing ? 40 : 4;
    weights[TrackBarGrooveClick] = 4;
    weights[TrackBarDrag] = 3;
    weights[TrackBarKey] = 4;
    weights[TypeIntoEdit] = 4;
    weights[NewGame] = playing ? 0.03 : 12;
    weights[OpenAbout] = 1.2;
    weights[OpenHelp] = 1.2;
    // The zero is a guard as well as a preference: ChooseVisibleSecondary needs at least one open
    // window, and an action of weight zero is not chosen.
    weights[HideByButton] = anySecondaryVisible ? 3 : 0;
    weights[HideByCloseBox] = anySecondaryVisible ? 2 : 0;
    weights[ClickAboutCaption] = FExpected.FormVisible(3) ? 1 : 0;
    std::discrete_distribution<int> choose(weights.begin(), weights.end());
    // The distribution returns an index into weights, so the action values must run from 0 without
    // gaps up to ActionCount.
    return static_cast<TAction>(choose(FRandom));
}

QString TMonkeyPlayer::Step()
{
    // A mismatch belongs to one step; without this reset a slider error would be reported again
    // after later, correct actions.
    FMismatch.clear();
    const TAction action = ChooseAction();
    ++FCounts.Actions[static_cast<std::size_t>(action)];
    switch (action) {
    case PickNumber:
        return DoPickNumber();
    case Draw:
        return DoDraw();
    case TrackBarGrooveClick:
        return DoTrackBarGrooveClick();
    case TrackBarDrag:
        return DoTrackBarDrag();
    case TrackBarKey:
        return DoTrackBarKey();
    case TypeIntoEdit:
        return DoTypeIntoEdit();
    case NewGame:
        return DoNewGame();
    case OpenAbout:
        return DoOpen(3, "Abot1");
    case OpenHelp:
        return DoOpen(6, "Help2");
    case HideByButton:
        return DoHide(true);
    case HideByCloseBox:
        return DoHide(false);
    case ClickAboutCaption:
        return DoClickAboutCaption();
    case ActionCount:
        break;
    }
    return {};
}

QString TMonkeyPlayer::DoPickNumber()
{
    const int number = ChooseInt(1, NumberCount);
    QTest::mouseClick(FWindow.findChild<QPushButton*>(QStringLiteral("Button%1").arg(number)),
                      Qt::LeftButton);
    FExpected.PickNumber(number);
    return QStringLiteral("click number %1").arg(number);
}

QString TMonkeyPlayer::DoDraw()
{
    // Must be read before ClickDraw, which can itself end play by emptying the player's chances or
    // closing the casino.
    const bool enabled = FExpected.DrawEnabled();
    QTest::mouseClick(FWindow.findChild<QPushButton*>(QStringLiteral("Button41")), Qt::LeftButton);
    const TDrawResult result = FExpected.ClickDraw();
    // A click on the disabled button yields a result that describes no draw, so it has to leave
    // before the counters below; otherwise it could pass for a bankruptcy.
    if (!enabled)
        return QStringLiteral("click the disabled draw button");
    // Counted at most once per game, because the refused draw disables the button until a new game
    // starts.
    if (!result.Played) {
        ++FCounts.Bankruptcies;
        return QStringLiteral("draw refused: bankrupt");
    }
    ++FCounts.PlayedDraws;
    FCounts.MaxBank = std::max(FCounts.MaxBank, result.Money);
    if (result.MilestoneReached)
        ++FCounts.Milestones;
    if (result.CasinoClosed)
        ++FCounts.Closings;
    // The last two places take either nothing or text that begins with its own comma, so an
    // ordinary draw ends after the bank.
    return QStringLiteral("draw %1 %2 %3 %4, %5 hit(s), bank %6%7%8")
        .arg(result.Drawn[0])
        .arg(result.Drawn[1])
        .arg(result.Drawn[2])
        .arg(result.Drawn[3])
        .arg(result.Hits)
        .arg(result.Money)
        .arg(result.MilestoneReached ? QStringLiteral(", milestone %1").arg(result.MilestoneAmount)
                                     : QString())
        .arg(result.CasinoClosed ? QStringLiteral(", casino closed") : QString());
}

// Checks the slider at once, while the gesture that moved it is still known, and leaves any
// difference in FMismatch.
void TMonkeyPlayer::ExpectSlider(QSlider* trackBar, int before, int expected, const QString& how)
{
    if (trackBar->value() != expected)
        FMismatch = QStringLiteral("%1 moved the track bar from %2 to %3, expected %4")
                        .arg(how)
                        .arg(before)
                        .arg(trackBar->value())
                        .arg(expected);
    // The expected screen gets the position the slider should have, not the one it has, so a wrong
    // move also stays visible to Compare.
    FExpected.MoveSlot(expected);
}

QString TMonkeyPlayer::DoTrackBarGrooveClick()
{
    auto* trackBar = FWindow.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    const int before = trackBar->value();
    // Aim at another position on the groove, give or take a pixel or two:
    // the thumb pages one step towards it.
    int aim = ChooseInt(trackBar->minimum(), trackBar->maximum() - 1);
    // Skips the current position while keeping the others equally likely. With positions 0 to 3
    // and the thumb at 1, the choice is 0, 1 or 2, which becomes 0, 2 or 3.
    if (aim >= before)
        ++aim;
    const QRect groove = SliderPart(trackBar, QStyle::SC_SliderGroove, before);
    // The handle's rectangle is asked for as if the thumb stood at aim, which turns a position
    // into a pixel; the thumb itself has not moved.
    const int x
        = SliderPart(trackBar, QStyle::SC_SliderHandle, aim).center().x() + ChooseInt(-2, 2);
    QTest::mouseClick(trackBar, Qt::LeftButton, {}, QPoint(x, groove.center().y()));
    QString how = QStringLiteral("groove click at x %1 (position %2)").arg(x).arg(aim);
    // The distance does not matter: from 0, a click at position 3 is expected to give 1. No
    // clamping is needed, since aim lies within the range on the side moved to.
    ExpectSlider(trackBar, before, aim > before ? before + 1 : before - 1, how);
    return how;
}

QString TMonkeyPlayer::DoTrackBarDrag()
{
    auto* trackBar = FWindow.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    const int before = trackBar->value();
    const int target = ChooseInt(trackBar->minimum(), trackBar->maximum());
    const QPoint from = SliderPart(trackBar, QStyle::SC_SliderHandle, before).center();
    const QPoint to = SliderPart(trackBar, QStyle::SC_SliderHandle, target).center();

    // Grab the thumb, wander along the bar, let go over the target position.
    QTest::mousePress(trackBar, Qt::LeftButton, {}, from);
    const int wanderings = ChooseInt(0, 3);
    // The stops keep the height of the grab and stay within the widget's width. Where they lead
    // has no bearing on the expected result, which is the target alone.
    for (int i = 0; i < wanderings; ++i)
        QTest::mouseMove(trackBar, QPoint(ChooseInt(0, trackBar->width() - 1), from.y()));
    // The pointer has to reach the target before the release, or the thumb would stay at the last
    // random stop.
    QTest::mouseMove(trackBar, to);
    QTest::mouseRelease(trackBar, Qt::LeftButton, {}, to);
    QString how = QStringLiteral("drag from %1 to %2 over %3 stop(s)")
                      .arg(before)
                      .arg(target)
                      .arg(wanderings);
    ExpectSlider(trackBar, before, target, how);
    return how;
}

QString TMonkeyPlayer::DoTrackBarKey()
{
    auto* trackBar = FWindow.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    const int before = trackBar->value();
    const TKeyMove& move = KeyMoves[static_cast<std::size_t>(ChooseInt(0, KeyMoves.size() - 1))];
    QTest::keyClick(trackBar, move.Key);
    int expected = before + move.Step;
    if (move.ToEnd < 0)
        expected = trackBar->minimum();
    if (move.ToEnd > 0)
        expected = trackBar->maximum();
    QString how = QStringLiteral("key %1").arg(QKeySequence(move.Key).toString());
    // Clamped because a key pressed at the end of the bar changes nothing: Left at the minimum
    // gives before - 1, which is brought back to the minimum.
    ExpectSlider(trackBar, before, std::clamp(expected, trackBar->minimum(), trackBar->maximum()),
                 how);
    return how;
}

QString TMonkeyPlayer::DoTypeIntoEdit()
{
    const int edit = ChooseInt(1, 9);
    auto* box = FWindow.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(edit));
    // Includes what was typed earlier and not yet overwritten by the window, so successive typing
    // adds up.
    QString text = FExpected.EditText(edit);
    // The player types at the end of the box's text. (The focus can land on
    // a box with its text selected: Qt moves it on from a draw button that
    // a draw disables.)
    QTest::keyClick(box, Qt::Key_End);
    if (ChooseInt(0, 4) == 0) {
        QTest::keyClick(box, Qt::Key_Backspace);
        // Chopping an empty string leaves it empty, just as Backspace does in an empty box.
        text.chop(1);
        FExpected.PlayerTyped(edit, text);
        return QStringLiteral("backspace in Edit%1").arg(edit);
    }
    QString typed;
    const int length = ChooseInt(1, 4);
    for (int i = 0; i < length; ++i)
        typed += TypedCharacters.at(ChooseInt(0, static_cast<int>(TypedCharacters.size()) - 1));
    TypeText(box, typed);
    // PlayerTyped replaces the remembered text, so it gets the whole content of the box and not
    // just the new characters.
    FExpected.PlayerTyped(edit, text + typed);
    return QStringLiteral("type \"%1\" into Edit%2").arg(typed).arg(edit);
}

QString TMonkeyPlayer::DoNewGame()
{
    FWindow.findChild<QAction*>(QStringLiteral("Nova1"))->trigger();
    // Typed text, open windows and the last draw's numbers stay as they are in the expected
    // screen; a new game starts the play again without clearing them.
    FExpected.NewGame();
    return QStringLiteral("Nova");
}

QString TMonkeyPlayer::DoOpen(int form, const char* actionName)
{
    FWindow.findChild<QAction*>(QString::fromLatin1(actionName))->trigger();
    // Also right for a window that is already open, which simply stays marked as open.
    FExpected.MenuOpens(form);
    return QStringLiteral("menu %1 (Form%2)").arg(QString::fromLatin1(actionName)).arg(form);
}

// Call it only when some secondary window is open; with an empty list the range passed to
// ChooseInt would be 0 to -1.
int TMonkeyPlayer::ChooseVisibleSecondary()
{
    std::vector<int> visible;
    for (int form = TExpectedScreen::FirstSecondary; form <= TExpectedScreen::LastSecondary;
         ++form) {
        if (FExpected.FormVisible(form))
            visible.push_back(form);
    }
    return visible[static_cast<std::size_t>(ChooseInt(0, static_cast<int>(visible.size()) - 1))];
}

// The window's own button and its close box must have the same effect, so both branches end in the
// same report to the expected screen.
QString TMonkeyPlayer::DoHide(bool byButton)
{
    const int form = ChooseVisibleSecondary();
    TForm* window = GameForm(form);
    if (byButton)
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Button1")),
                          Qt::LeftButton);
    else
        window->close();
    FExpected.PlayerCloses(form);
    return QStringLiteral("%1 of Form%2").arg(byButton ? "Button1" : "close box").arg(form);
}

QString TMonkeyPlayer::DoClickAboutCaption()
{
    const int button = ChooseInt(2, 5);
    // Nothing is reported to FExpected: these buttons are expected to leave everything Compare
    // looks at unchanged, and an effect on it would show up there as a difference.
    QTest::mouseClick(GameForm(3)->findChild<QPushButton*>(QStringLiteral("Button%1").arg(button)),
                      Qt::LeftButton);
    return QStringLiteral("click Button%1 of the about window").arg(button);
}
