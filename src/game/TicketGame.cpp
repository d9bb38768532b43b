// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TicketGame.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

std::unique_ptr<TRandomGenerator> ClockSeededGenerator()
{
    auto generator = std::make_unique<TMinStdGenerator>();
    generator->Randomize();
    return generator;
}

void CheckSlot(std::int32_t slot)
{
    if (slot < 0 || slot >= TicketSize)
        throw std::out_of_range("ticket slot " + std::to_string(slot) + " is outside 0.."
                                + std::to_string(TicketSize - 1));
}

}  // namespace

TTicketGame::TTicketGame() : TTicketGame(ClockSeededGenerator()) { }

TTicketGame::TTicketGame(std::unique_ptr<TRandomGenerator> generator)
    : FGenerator(std::move(generator))
{
    if (!FGenerator)
        throw std::invalid_argument("TTicketGame needs a random generator");
}

void TTicketGame::NewGame()
{
    FMoney = StartMoney;
    FMilestone = FirstMilestone;
}

void TTicketGame::PickNumber(std::int32_t number)
{
    if (number < 1 || number > NumberCount)
        throw std::out_of_range("number " + std::to_string(number) + " is outside 1.."
                                + std::to_string(NumberCount));
    FTicket[static_cast<std::size_t>(FSlotPos)] = number;
    FSlotPos = (FSlotPos + 1) % TicketSize;
}

void TTicketGame::SetSlot(std::int32_t slot)
{
    CheckSlot(slot);
    FSlotPos = slot;
}

std::int32_t TTicketGame::Ticket(std::int32_t slot) const
{
    CheckSlot(slot);
    return FTicket[static_cast<std::size_t>(slot)];
}

void TTicketGame::DrawNumbers(std::array<std::int32_t, DrawSize>& drawn)
{
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        bool repeat;
        do {
            drawn[i] = FGenerator->Random(NumberCount) + 1;
            repeat = false;
            for (std::size_t j = 0; j < i; ++j)
                repeat = repeat || drawn[j] == drawn[i];
        } while (repeat);
    }
}

TDrawResult TTicketGame::Draw()
{
    TDrawResult result;
    if (FMoney > 0) {
        result.Played = true;
        DrawNumbers(result.Drawn);

        // Prizes are paid before the ticket is charged.
        for (const std::int32_t number : result.Drawn) {
            for (const std::int32_t slotNumber : FTicket) {
                if (number == slotNumber) {
                    FMoney += HitPrize;
                    ++result.Hits;
                }
            }
        }
        FMoney -= TicketPrice;

        // At most one milestone per draw, however large the win.
        if (FMilestone < FMoney) {
            result.MilestoneReached = true;
            result.MilestoneAmount = FMilestone;
            FMilestone += MilestoneStep;
        }
    }
    result.CasinoClosed = FMoney > CasinoLimit;
    result.Money = FMoney;
    return result;
}
