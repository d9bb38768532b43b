// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Form.h"
#include "TicketGame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class QPushButton;
class QLineEdit;

namespace Ui {
class TForm1;
}

// The playing surface and main window: the forty number buttons, the ticket,
// the slot track bar, the draw button, the last draw, the bank and the menu.
class TForm1 : public TForm {
    Q_OBJECT

public:
    TForm1();
    // Draws from the given generator instead of the clock-seeded one.
    explicit TForm1(std::unique_ptr<TRandomGenerator> generator);
    ~TForm1() override;

    const TTicketGame& Game() const { return FGame; }

    // Handlers, one per user action.
    void NumberButtonClick(std::int32_t number);  // Button1 ... Button40
    void Button41Click();
    void Button42Click();
    void TrackBar1Change();
    void Nova1Click();
    void Konec1Click();
    void Abot1Click();
    void Help2Click();

protected:
    void StoredLayoutScaled(QSize size) override;

private:
    void ConnectHandlers();
    // The slot track bar tells a screen reader what a slot holds.
    void DescribeSlot(std::int32_t slot);
    std::array<QLineEdit*, TicketSize> TicketEdits() const;
    std::array<QLineEdit*, DrawSize> DrawnEdits() const;

    std::unique_ptr<Ui::TForm1> ui;
    TTicketGame FGame;
    // The slot each ticket box shows as the refresh wrote it, while nothing
    // else has changed the box's text; the layout shows 0 in each.
    std::array<std::optional<std::int32_t>, TicketSize> FTicketShown{0, 0, 0, 0};
    // The slot and the number the track bar was last described with: every
    // refresh describes it, most often as it was.
    std::optional<std::pair<std::int32_t, std::int32_t>> FSlotDescribed;
};

extern TForm1* Form1;
