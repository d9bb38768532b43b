// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "GameConstants.h"
#include "RandomGenerator.h"

#include <array>
#include <cstdint>
#include <memory>

// What one draw request did. When the request was refused (empty bank)
// Played is false, Drawn holds zeros and Money is the unchanged bank.
struct TDrawResult {
    bool Played = false;
    std::array<std::int32_t, DrawSize> Drawn{};
    std::int32_t Hits = 0;
    std::int32_t Money = 0;
    bool MilestoneReached = false;
    std::int32_t MilestoneAmount = 0;  // the milestone passed, before it was raised
    bool CasinoClosed = false;
};

// The whole game: the ticket, the slot the next pick goes to, the bank, the
// next milestone and the draw with its settlement. Knows nothing of windows.
class TTicketGame {
public:
    // Production: a minimal-standard generator seeded from the clock.
    TTicketGame();
    // Tests hand in a generator of their own to script the draws.
    explicit TTicketGame(std::unique_ptr<TRandomGenerator> generator);

    void NewGame();
    // Throws std::out_of_range for a number outside 1..NumberCount, changing nothing.
    void PickNumber(std::int32_t number);
    // Throws std::out_of_range for a slot outside 0..TicketSize-1, changing nothing.
    void SetSlot(std::int32_t slot);
    TDrawResult Draw();

    // Throws std::out_of_range for a slot outside 0..TicketSize-1.
    std::int32_t Ticket(std::int32_t slot) const;
    std::int32_t SlotPos() const { return FSlotPos; }
    std::int32_t Money() const { return FMoney; }
    std::int32_t Milestone() const { return FMilestone; }

private:
    void DrawNumbers(std::array<std::int32_t, DrawSize>& drawn);

    std::array<std::int32_t, TicketSize> FTicket{};
    std::int32_t FSlotPos = 0;
    std::int32_t FMoney = StartMoney;
    std::int32_t FMilestone = FirstMilestone;
    std::unique_ptr<TRandomGenerator> FGenerator;
};
