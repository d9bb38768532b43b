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

#include <memory>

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

}  // namespace

TExpectedScreen::TExpectedScreen(std::uint32_t gameSeed)
    : FGame(std::make_unique<TMinStdGenerator>(gameSeed)), FDrawCaption(QStringLiteral("Losuj")),
      FMilestoneCaption(QStringLiteral("$$$$$$$$$$"))
{
    for (int edit = 1; edit <= TicketSize; ++edit)
        FEdits[Index(edit)] = QStringLiteral("0");
}

void TExpectedScreen::Refresh()
{
    for (std::int32_t slot = 0; slot < TicketSize; ++slot)
        FEdits[Index(slot + 1)] = QString::number(FGame.Ticket(slot));
}

void TExpectedScreen::PickNumber(std::int32_t number)
{
    FGame.PickNumber(number);
    Refresh();
}

void TExpectedScreen::MoveSlot(std::int32_t slot)
{
    FGame.SetSlot(slot);
}

TDrawResult TExpectedScreen::ClickDraw()
{
    if (!FDrawEnabled)
        return {};
    Refresh();
    const TDrawResult result = FGame.Draw();
    if (!result.Played) {
        SetFormVisible(5, true);
        FDrawCaption = QStringLiteral("Prohral jste !");
        FDrawEnabled = false;
    } else {
        for (std::size_t i = 0; i < result.Drawn.size(); ++i)
            FEdits[5 + i] = QString::number(result.Drawn[i]);
        FEdits[9] = QString::number(result.Money);
        if (result.MilestoneReached) {
            FMilestoneCaption = QString::number(result.MilestoneAmount);
            SetFormVisible(2, true);
        }
    }
    if (result.CasinoClosed) {
        FDrawCaption = QStringLiteral("Kasíno zavřelo");
        FDrawEnabled = false;
        SetFormVisible(4, true);
    }
    return result;
}

void TExpectedScreen::NewGame()
{
    FGame.NewGame();
    FDrawCaption = QStringLiteral("Losuj");
    FDrawEnabled = true;
}

void TExpectedScreen::SetFormVisible(int form, bool visible)
{
    FVisible[Index(form)] = visible;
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
        if (box->text() != FEdits[Index(edit)])
            return QStringLiteral("Edit%1 shows \"%2\", expected \"%3\"")
                .arg(edit)
                .arg(box->text(), FEdits[Index(edit)]);
    }
    const auto* trackBar = window.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    if (trackBar->value() != FGame.SlotPos())
        return QStringLiteral("track bar at %1, slot cursor %2")
            .arg(trackBar->value())
            .arg(FGame.SlotPos());

    const auto* drawButton = window.findChild<QPushButton*>(QStringLiteral("Button41"));
    if (drawButton->text() != FDrawCaption || drawButton->isEnabled() != FDrawEnabled)
        return QStringLiteral("draw button \"%1\" %2, expected \"%3\" %4")
            .arg(drawButton->text(), drawButton->isEnabled() ? "enabled" : "disabled", FDrawCaption,
                 FDrawEnabled ? "enabled" : "disabled");

    if (GameForm(2)->Caption() != FMilestoneCaption)
        return QStringLiteral("milestone window captioned \"%1\", expected \"%2\"")
            .arg(GameForm(2)->Caption(), FMilestoneCaption);

    if (!window.isVisible())
        return QStringLiteral("the main window is hidden");
    for (int form = FirstSecondary; form <= LastSecondary; ++form) {
        if (GameForm(form)->isVisible() != FVisible[Index(form)])
            return QStringLiteral("Form%1 is %2")
                .arg(form)
                .arg(FVisible[Index(form)] ? "hidden, expected visible"
                                           : "visible, expected hidden");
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
