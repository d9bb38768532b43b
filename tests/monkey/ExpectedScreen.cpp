// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExpectedScreen.h"

#include "GameInvariants.h"
#include "GameWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// The rules of the game itself, and one the windows add: a closed casino
// takes no more draws, so the bank ends at most one win past the limit.
QString BrokenRules(const TTicketGame& game)
{
    QString broken = QString::fromStdString(BrokenGameRules(game));
    if (!broken.isEmpty())
        return broken;
    if (game.Money() > CasinoLimit + TicketSize * HitPrize - TicketPrice)
        return QStringLiteral("bank %1 grew past a closed casino").arg(game.Money());
    return {};
}

// The edit boxes. Each shows a number of the play, or nothing yet, until the
// player types into it; the typing stays until the window writes the box
// again.
enum class TWriter {
    Refresh,     // every number pick and every draw the window takes
    PlayedDraw,  // every draw that takes place
};

using TLastDraw = std::optional<TDrawResult>;
// The number shown in the box at index 0, 1, ... of its group; none for an empty box.
using TShown = std::optional<std::int32_t> (*)(const TTicketGame&, const TLastDraw&, int index);

std::optional<std::int32_t> TicketSlot(const TTicketGame& game, const TLastDraw&, int slot)
{
    return game.Ticket(slot);
}

std::optional<std::int32_t> DrawnNumber(const TTicketGame&, const TLastDraw& last, int index)
{
    if (!last)
        return {};
    return last->Drawn[static_cast<std::size_t>(index)];
}

// Not the game's bank: a new game leaves the old one on show.
std::optional<std::int32_t> BankAfterDraw(const TTicketGame&, const TLastDraw& last, int)
{
    if (!last)
        return {};
    return last->Money;
}

struct TBoxes {
    int FirstEdit;
    int Count;
    TWriter WrittenBy;
    TShown Shows;
};

// clang-format off
constexpr std::array<TBoxes, 3> BoxRules{{
    // first  boxes       written by            showing
    {1,       TicketSize, TWriter::Refresh,     TicketSlot},     // the ticket, slot 0 first
    {5,       DrawSize,   TWriter::PlayedDraw,  DrawnNumber},    // the last draw, in drawing order
    {9,       1,          TWriter::PlayedDraw,  BankAfterDraw},  // the bank the last draw left
}};
// clang-format on

const TBoxes& BoxesOf(int edit)
{
    for (const TBoxes& boxes : BoxRules) {
        if (edit >= boxes.FirstEdit && edit < boxes.FirstEdit + boxes.Count)
            return boxes;
    }
    throw std::out_of_range("no edit box " + std::to_string(edit));
}

void ForgetTyping(std::array<std::optional<QString>, 10>& typed, TWriter writer)
{
    for (const TBoxes& boxes : BoxRules) {
        if (boxes.WrittenBy != writer)
            continue;
        for (int edit = boxes.FirstEdit; edit < boxes.FirstEdit + boxes.Count; ++edit)
            typed[static_cast<std::size_t>(edit)].reset();
    }
}

// The secondary windows a draw opens, each exactly when its result says so.
// (Form3 and Form6 open from the menu only.)
struct TDrawWindow {
    int Form;
    bool (*OpensOn)(const TDrawResult&);
};

// clang-format off
constexpr std::array<TDrawWindow, 3> DrawWindows{{
    // window  opens on a draw that
    {2,        [](const TDrawResult& draw) { return draw.MilestoneReached; }},  // passed a milestone
    {4,        [](const TDrawResult& draw) { return draw.CasinoClosed; }},      // closed the casino
    {5,        [](const TDrawResult& draw) { return !draw.Played; }},           // found no money
}};
// clang-format on

}  // namespace

TExpectedScreen::TExpectedScreen(std::uint32_t gameSeed)
    : FGame(std::make_unique<TMinStdGenerator>(gameSeed))
{
}

void TExpectedScreen::PickNumber(std::int32_t number)
{
    FGame.PickNumber(number);
    ForgetTyping(FTyped, TWriter::Refresh);
}

void TExpectedScreen::MoveSlot(std::int32_t slot)
{
    FGame.SetSlot(slot);
}

TDrawResult TExpectedScreen::ClickDraw()
{
    if (!DrawEnabled())
        return {};
    const TDrawResult draw = FGame.Draw();
    if (draw.Played)
        FLastPlayed = draw;
    if (draw.MilestoneReached)
        FLastMilestone = draw.MilestoneAmount;
    FAskedWhileBroke = FAskedWhileBroke || !draw.Played;
    for (const TDrawWindow& window : DrawWindows) {
        if (window.OpensOn(draw))
            FOpen[Index(window.Form)] = true;
    }
    ForgetTyping(FTyped, TWriter::Refresh);
    if (draw.Played)
        ForgetTyping(FTyped, TWriter::PlayedDraw);
    return draw;
}

void TExpectedScreen::NewGame()
{
    FGame.NewGame();
    FAskedWhileBroke = false;
}

void TExpectedScreen::MenuOpens(int form)
{
    FOpen[Index(form)] = true;
}

void TExpectedScreen::PlayerCloses(int form)
{
    FOpen[Index(form)] = false;
}

void TExpectedScreen::PlayerTyped(int edit, const QString& boxText)
{
    FTyped[Index(edit)] = boxText;
}

QString TExpectedScreen::EditText(int edit) const
{
    if (const auto& typed = FTyped[Index(edit)])
        return *typed;
    const TBoxes& boxes = BoxesOf(edit);
    const auto number = boxes.Shows(FGame, FLastPlayed, edit - boxes.FirstEdit);
    return number ? QString::number(*number) : QString();
}

TExpectedScreen::TDrawButton TExpectedScreen::DrawButton() const
{
    // The bank decides: play stops once a draw leaves it above the casino's
    // limit, or once a draw is asked for with it empty; a new game refills it.
    if (FGame.Money() > CasinoLimit)
        return {QStringLiteral("Kasíno zavřelo"), false};
    if (FAskedWhileBroke)
        return {QStringLiteral("Prohral jste !"), false};
    return {QStringLiteral("Losuj"), true};
}

QString TExpectedScreen::MilestoneCaption() const
{
    // The last milestone passed in any game; the layout's caption before the first.
    return FLastMilestone ? QString::number(*FLastMilestone) : QStringLiteral("$$$$$$$$$$");
}

QString TExpectedScreen::CompareGame(const TTicketGame& shown) const
{
    for (std::int32_t slot = 0; slot < TicketSize; ++slot) {
        if (shown.Ticket(slot) != FGame.Ticket(slot))
            return QStringLiteral("ticket slot %1 holds %2, expected %3")
                .arg(slot)
                .arg(shown.Ticket(slot))
                .arg(FGame.Ticket(slot));
    }
    if (shown.SlotPos() != FGame.SlotPos())
        return QStringLiteral("slot cursor %1, expected %2")
            .arg(shown.SlotPos())
            .arg(FGame.SlotPos());
    if (shown.Money() != FGame.Money())
        return QStringLiteral("bank %1, expected %2").arg(shown.Money()).arg(FGame.Money());
    if (shown.Milestone() != FGame.Milestone())
        return QStringLiteral("milestone %1, expected %2")
            .arg(shown.Milestone())
            .arg(FGame.Milestone());
    return {};
}

QString TExpectedScreen::Compare(const TForm1& window) const
{
    if (QString broken = BrokenRules(window.Game()); !broken.isEmpty())
        return QStringLiteral("game rule broken: ") + broken;
    if (QString differs = CompareGame(window.Game()); !differs.isEmpty())
        return QStringLiteral("game differs: ") + differs;

    for (int edit = 1; edit <= 9; ++edit) {
        const auto* box = window.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(edit));
        if (box->text() != EditText(edit))
            return QStringLiteral("Edit%1 shows \"%2\", expected \"%3\"")
                .arg(edit)
                .arg(box->text(), EditText(edit));
    }
    const auto* trackBar = window.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    if (trackBar->value() != FGame.SlotPos())
        return QStringLiteral("track bar at %1, slot cursor %2")
            .arg(trackBar->value())
            .arg(FGame.SlotPos());

    const auto* drawButton = window.findChild<QPushButton*>(QStringLiteral("Button41"));
    const TDrawButton expectedButton = DrawButton();
    if (drawButton->text() != expectedButton.Caption
        || drawButton->isEnabled() != expectedButton.Enabled)
        return QStringLiteral("draw button \"%1\" %2, expected \"%3\" %4")
            .arg(drawButton->text(), drawButton->isEnabled() ? "enabled" : "disabled",
                 expectedButton.Caption, expectedButton.Enabled ? "enabled" : "disabled");

    if (GameForm(2)->Caption() != MilestoneCaption())
        return QStringLiteral("milestone window captioned \"%1\", expected \"%2\"")
            .arg(GameForm(2)->Caption(), MilestoneCaption());

    if (!window.isVisible())
        return QStringLiteral("the main window is hidden");
    for (int form = FirstSecondary; form <= LastSecondary; ++form) {
        if (GameForm(form)->isVisible() != FOpen[Index(form)])
            return QStringLiteral("Form%1 is %2")
                .arg(form)
                .arg(FOpen[Index(form)] ? "hidden, expected visible" : "visible, expected hidden");
    }
    // Nothing else is on screen: no stray window, box or popup.
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (!topLevel->isVisible() || topLevel == &window)
            continue;
        bool expected = false;
        for (int form = FirstSecondary; form <= LastSecondary; ++form)
            expected = expected || topLevel == GameForm(form);
        if (!expected)
            return QStringLiteral("unexpected window \"%1\" (%2) on screen")
                .arg(topLevel->windowTitle(),
                     QString::fromLatin1(topLevel->metaObject()->className()));
    }
    return {};
}
