// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"
#include "ui_Unit1.h"

#include "Accessibility.h"
#include "Announcements.h"
#include "Application.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

#include <QAction>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSignalBlocker>
#include <QSlider>

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm1(nullptr) { }

TForm1::TForm1(std::unique_ptr<TRandomGenerator> generator)
    : TForm(TBorderStyle::bsSizeable), ui(std::make_unique<Ui::TForm1>()),
      FGame(generator ? TTicketGame(std::move(generator)) : TTicketGame())
{
    ui->setupUi(this);
    ApplyStoredFrame();
    Accessibility::CountFromOne(ui->TrackBar1);
    DescribeSlot(FGame.SlotPos());
    ConnectHandlers();
}

TForm1::~TForm1() = default;

void TForm1::StoredLayoutScaled(QSize /*size*/)
{
    // The window can be made smaller, never so small that it cuts a control
    // off: the client area keeps every control and, beyond the last, half the
    // margin the layout leaves before the first.
    const QRect controls = centralWidget()->childrenRect();
    const QPoint margin = controls.topLeft() / 2;
    centralWidget()->setMinimumSize(controls.right() + 1 + margin.x(),
                                    controls.bottom() + 1 + margin.y());
}

void TForm1::ConnectHandlers()
{
    const std::array<QPushButton*, NumberCount> numberButtons{
        ui->Button1,  ui->Button2,  ui->Button3,  ui->Button4,  ui->Button5,  ui->Button6,
        ui->Button7,  ui->Button8,  ui->Button9,  ui->Button10, ui->Button11, ui->Button12,
        ui->Button13, ui->Button14, ui->Button15, ui->Button16, ui->Button17, ui->Button18,
        ui->Button19, ui->Button20, ui->Button21, ui->Button22, ui->Button23, ui->Button24,
        ui->Button25, ui->Button26, ui->Button27, ui->Button28, ui->Button29, ui->Button30,
        ui->Button31, ui->Button32, ui->Button33, ui->Button34, ui->Button35, ui->Button36,
        ui->Button37, ui->Button38, ui->Button39, ui->Button40};
    for (std::int32_t number = 1; number <= NumberCount; ++number) {
        OnEvent(numberButtons[static_cast<std::size_t>(number - 1)], &QPushButton::clicked,
                [this, number] { NumberButtonClick(number); });
    }
    // Whatever changes a ticket box's text (the player's typing, an
    // assistive tool) leaves it to be written again by the next refresh.
    for (std::size_t slot = 0; slot < FTicketShown.size(); ++slot) {
        connect(TicketEdits()[slot], &QLineEdit::textChanged, this,
                [this, slot] { FTicketShown[slot].reset(); });
    }
    OnEvent(ui->Button41, &QPushButton::clicked, &TForm1::Button41Click);
    OnEvent(ui->Button42, &QPushButton::clicked, &TForm1::Button42Click);

    // Every movement by the player selects the slot: value changes from the
    // mouse, the keys or an assistive tool, and also a move that leaves the
    // thumb where it was (a key press at either end, the thumb grabbed and
    // let go). When the refresh routine moves the thumb, the slot this
    // selects is the one the game has already.
    OnEvent(ui->TrackBar1, &QSlider::valueChanged, &TForm1::TrackBar1Change);
    OnEvent(ui->TrackBar1, &QSlider::actionTriggered, [this] {
        // Told before the thumb moves there: a screen reader then reads the
        // slot the move goes to with the track bar's new value.
        DescribeSlot(ui->TrackBar1->sliderPosition());
        if (ui->TrackBar1->sliderPosition() == ui->TrackBar1->value())
            TrackBar1Change();
    });
    OnEvent(ui->TrackBar1, &QSlider::sliderReleased, &TForm1::TrackBar1Change);

    OnEvent(ui->Nova1, &QAction::triggered, &TForm1::Nova1Click);
    OnEvent(ui->Konec1, &QAction::triggered, &TForm1::Konec1Click);
    OnEvent(ui->Abot1, &QAction::triggered, &TForm1::Abot1Click);
    OnEvent(ui->Help2, &QAction::triggered, &TForm1::Help2Click);
}

std::array<QLineEdit*, TicketSize> TForm1::TicketEdits() const
{
    return {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4};
}

std::array<QLineEdit*, DrawSize> TForm1::DrawnEdits() const
{
    return {ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8};
}

void TForm1::NumberButtonClick(std::int32_t number)
{
    const std::int32_t slot = FGame.SlotPos();
    FGame.PickNumber(number);
    Button42Click();
    Announce(Announcements::Pick(slot, number, FGame.SlotPos()));
}

void TForm1::Button42Click()
{
    const auto edits = TicketEdits();
    for (std::int32_t slot = 0; slot < TicketSize; ++slot) {
        // A box that shows the slot already, as written here, is left as it
        // is: every write goes out to screen readers, which take it in turn
        // before the answer to the player's action.
        auto& shown = FTicketShown[static_cast<std::size_t>(slot)];
        if (shown != FGame.Ticket(slot)) {
            edits[static_cast<std::size_t>(slot)]->setText(QString::number(FGame.Ticket(slot)));
            shown = FGame.Ticket(slot);
        }
    }
    // The refresh moves the thumb only: the track bar's handler is for the
    // player's own movements.
    const QSignalBlocker blocker(ui->TrackBar1);
    ui->TrackBar1->setValue(FGame.SlotPos());
    DescribeSlot(FGame.SlotPos());
}

void TForm1::TrackBar1Change()
{
    FGame.SetSlot(ui->TrackBar1->value());
    DescribeSlot(FGame.SlotPos());
}

void TForm1::DescribeSlot(std::int32_t slot)
{
    const std::pair<std::int32_t, std::int32_t> described{slot, FGame.Ticket(slot)};
    if (FSlotDescribed == described)
        return;
    FSlotDescribed = described;
    Describe(ui->TrackBar1, Announcements::SlotHolds(slot, described.second));
}

void TForm1::Button41Click()
{
    Button42Click();
    const TDrawResult result = FGame.Draw();
    // A screen reader takes the answer in turn after the changes made before
    // it: a plain draw is told at once, ahead of the boxes' new texts; one
    // that may open a window is told last, once the windows are shown (see
    // TAnnouncer). The window that tells how the game ended, when it
    // appears now, is read as it does, and the answer leaves that out.
    const bool plainDraw = result.Played && !result.MilestoneReached && !result.CasinoClosed;
    if (plainDraw)
        Announce(Announcements::Draw(result));
    const bool endWindowAppears
        = result.Played ? result.CasinoClosed && !Form4->Visible() : !Form5->Visible();
    if (!result.Played) {
        Form5->SetVisible(true);
        ui->Button41->setText(QStringLiteral("Prohral jste !"));
        ui->Button41->setEnabled(false);
    } else {
        const auto edits = DrawnEdits();
        for (std::size_t i = 0; i < edits.size(); ++i)
            edits[i]->setText(QString::number(result.Drawn[i]));
        ui->Edit9->setText(QString::number(result.Money));
        if (result.MilestoneReached) {
            Form2->SetCaption(QString::number(result.MilestoneAmount));
            Form2->SetVisible(true);
        }
    }
    if (result.CasinoClosed) {
        ui->Button41->setText(QStringLiteral("Kasíno zavřelo"));
        ui->Button41->setEnabled(false);
        Form4->SetVisible(true);
    }
    if (!plainDraw) {
        const QString answer = Announcements::Draw(result, endWindowAppears);
        if (!answer.isEmpty())
            Announce(answer);
    }
}

void TForm1::Nova1Click()
{
    FGame.NewGame();
    ui->Button41->setText(QStringLiteral("Losuj"));
    ui->Button41->setEnabled(true);
    Announce(Announcements::NewGame(FGame.Money()));
}

void TForm1::Konec1Click()
{
    Halt(0);
}

void TForm1::Abot1Click()
{
    Form3->SetVisible(true);
}

void TForm1::Help2Click()
{
    Form6->SetVisible(true);
}
